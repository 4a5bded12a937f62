// The shipped atlas pages are a re-encoding of the packed ones, large ones cut in strips; a lossy
// setting, a dropped colour under transparent pixels or a strip out of place would change what
// every sprite's edges blend to.
#include "platform/render/image.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wm {
namespace {

namespace fs = std::filesystem;

// The page as the game reads it: one file, or the strips of a large page stacked.
std::optional<Image> shippedPage(const fs::path& manifest, std::string& error) {
    std::ifstream in(manifest);
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("strips") && j["strips"].is_array()) {
        std::vector<fs::path> strips;
        for (auto& s : j["strips"])
            strips.push_back(manifest.parent_path() / s.get<std::string>());
        EXPECT_GT(strips.size(), 1u);
        return Image::loadStrips(strips, error);
    }
    std::string name = j.is_object() && j.contains("image") && j["image"].is_string()
                           ? j["image"].get<std::string>()
                           : std::string{};
    return Image::load(manifest.parent_path() / name, error);
}

TEST(ShippedAtlases, DecodeToThePixelsOfThePackedPages) {
    const fs::path shipped = fs::path(MEADOW_RESOURCES) / "atlases";
    const fs::path pages = MEADOW_ART_PAGES;
    if (!fs::exists(pages)) GTEST_SKIP() << "built without the art";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().extension() != ".json") continue;
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        std::string error;
        auto packed = Image::load(pages / (stem + ".png"), error);
        ASSERT_TRUE(packed) << error;
        auto loaded = shippedPage(entry.path(), error);
        ASSERT_TRUE(loaded) << error;
        ASSERT_EQ(loaded->width(), packed->width());
        ASSERT_EQ(loaded->height(), packed->height());
        const auto bytes = std::size_t(packed->pitch()) * std::size_t(packed->height());
        EXPECT_EQ(std::memcmp(loaded->data(), packed->data(), bytes), 0);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace wm
