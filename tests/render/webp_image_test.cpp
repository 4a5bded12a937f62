// WebP pages decode straight into the picture: every byte as encoded (the colour under
// transparent pixels too), and a damaged file is an error, never a crash or a part picture.

#include "render/render_fixture.h"

#include <cstring>
#include <fstream>
#include <utility>
#include <vector>
#include <webp/encode.h>

namespace wm::test {
namespace {

// Builds a repeatable picture whose channels each follow a different formula, so swapped channels
// or shifted rows change the bytes. With alpha, pixel (3, 0) has 111 % 3 == 0 and becomes fully
// transparent while keeping the colour (39, 0, 3); pixel (1, 0) gets alpha 7.
Image pattern(int w, int h, bool withAlpha) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t a =
                withAlpha ? std::uint8_t((x * 37 + y * 11) % 3 == 0 ? 0 : (x * 7) % 256) : 255;
            // The casts wrap at 256: x = 20 gives 260, stored as 4.
            img.setPixel(x, y,
                         {std::uint8_t(x * 13), std::uint8_t(y * 29), std::uint8_t(x ^ y), a});
        }
    return img;
}

// Encodes to WebP in memory so that decoding must return identical bytes. The EXPECT checks record
// a failure but let the function run on to its clean-up.
std::string losslessExact(const Image& img) {
    WebPConfig config;
    WebPPicture picture;
    // Both structs are initialised before any field is set, as the init calls overwrite them with
    // defaults.
    EXPECT_TRUE(WebPConfigInit(&config) && WebPPictureInit(&picture));
    config.lossless = 1;
    // Without this the encoder may alter the colour of fully transparent pixels to compress
    // better.
    config.exact = 1;
    // Lossless coding works from ARGB samples; the default would convert the import to YUV and
    // lose precision.
    picture.use_argb = 1;
    picture.width = img.width();
    picture.height = img.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    // WebPMemoryWrite finds its buffer through this pointer, so `writer` must outlive the encode
    // call.
    picture.custom_ptr = &writer;
    EXPECT_TRUE(WebPPictureImportRGBA(&picture, img.data(), img.pitch()));
    EXPECT_TRUE(WebPEncode(&config, &picture));
    // The bytes are copied out before WebPMemoryWriterClear frees the buffer they sit in.
    std::string bytes(reinterpret_cast<const char*>(writer.mem), writer.size);
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    return bytes;
}

TEST(WebpImage, DecodesEveryByteAsEncoded) {
    TempDir dir;
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "with alpha" : "opaque");
        Image source = pattern(67, 41, alpha);
        dir.write("page.webp", losslessExact(source));
        std::string error;
        auto loaded = Image::load(dir.path() / "page.webp", error);
        ASSERT_TRUE(loaded) << error;
        ASSERT_EQ(loaded->width(), source.width());
        ASSERT_EQ(loaded->height(), source.height());
        // Comparing raw memory also covers the colour of pixels with alpha 0, which would not show
        // on screen.
        EXPECT_EQ(std::memcmp(loaded->data(), source.data(),
                              std::size_t(source.pitch()) * std::size_t(source.height())),
                  0);
    }
}

TEST(WebpImage, ADamagedFileIsAnErrorAndAPngNamedWebpStillLoads) {
    TempDir dir;
    std::string whole = losslessExact(pattern(64, 64, true));
    std::string png;
    {
        std::string error;
        ASSERT_TRUE(pattern(8, 8, true).savePng(dir.path() / "real.png", error)) << error;
        std::ifstream in(dir.path() / "real.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    // The "text" case has RIFF and WEBP at the offsets where a real file has them, so it passes
    // for one until its contents are read. The PNG case expects the format to be told from the
    // bytes and not from the extension.
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), false},
        {"only its header", whole.substr(0, 30), false},
        {"empty", "", false},
        {"text", "RIFF0000WEBPnot really", false},
        {"a PNG under the wrong name", png, true},
    };
    for (const auto& c : cases) {
        dir.write("page.webp", c.bytes);
        std::string error;
        auto loaded = Image::load(dir.path() / "page.webp", error);
        EXPECT_EQ(loaded.has_value(), c.loads) << c.what;
        // A refusal without a message would leave the caller nothing to report.
        if (!c.loads) EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Copies `h` whole rows starting at row `y`. There is no bounds check, so y + h must not exceed
// the height, and the copy relies on equal widths giving equal pitches.
Image rows(const Image& img, int y, int h) {
    Image out(img.width(), h);
    std::memcpy(out.data(), img.data() + std::size_t(y) * std::size_t(img.pitch()),
                std::size_t(img.pitch()) * std::size_t(h));
    return out;
}

TEST(WebpImage, StripsStackIntoThePictureTheyWereCutFrom) {
    TempDir dir;
    Image whole = pattern(53, 70, true);
    std::vector<std::filesystem::path> files;
    // Start row and height of each strip: 24 + 24 + 22 = 70, the whole picture, with a shorter
    // last strip.
    for (auto [y, h] : {std::pair{0, 24}, {24, 24}, {48, 22}}) {
        files.push_back(dir.path() / ("strip" + std::to_string(y) + ".webp"));
        dir.write(files.back().filename().string(), losslessExact(rows(whole, y, h)));
    }
    std::string error;
    // The strips are stacked in the order of the list, top first.
    auto loaded = Image::loadStrips(files, error);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(loaded->width(), whole.width());
    ASSERT_EQ(loaded->height(), whole.height());
    EXPECT_EQ(std::memcmp(loaded->data(), whole.data(),
                          std::size_t(whole.pitch()) * std::size_t(whole.height())),
              0);
}

TEST(WebpImage, StripsThatDoNotFitTogetherAreAnError) {
    TempDir dir;
    std::string good = losslessExact(pattern(40, 10, true));
    dir.write("good.webp", good);
    dir.write("narrow.webp", losslessExact(pattern(39, 10, true)));
    dir.write("cut.webp", good.substr(0, good.size() / 2));
    // Each strip of 9000 rows is within WebP's limit of 16383 a side; two of them stack to 18000.
    // One pixel of width keeps the file small.
    dir.write("tall.webp", losslessExact(pattern(1, 9000, false)));
    struct Case {
        const char* what;
        std::vector<std::string> names;
        const char* errorMentions;
    };
    // In the damaged case a good strip follows the bad one, so the failure has to survive a later
    // strip that decodes.
    const Case cases[] = {
        {"a narrower strip", {"good.webp", "narrow.webp"}, "narrow.webp"},
        {"a damaged strip", {"good.webp", "cut.webp", "good.webp"}, "cut.webp"},
        {"a missing strip", {"good.webp", "gone.webp"}, "gone.webp"},
        {"a folder", {"good.webp", "."}, "."},
        {"no strips", {}, "no strips"},
        {"taller than any page", {"tall.webp", "tall.webp"}, "pixels tall"},
    };
    for (const auto& c : cases) {
        std::vector<std::filesystem::path> files;
        for (auto& n : c.names)
            files.push_back(dir.path() / n);
        std::string error;
        EXPECT_FALSE(Image::loadStrips(files, error)) << c.what;
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << c.what << ": " << error;
    }
}

} // namespace
} // namespace wm::test
