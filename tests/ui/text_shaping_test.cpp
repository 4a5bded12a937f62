// Text in the four scripts the game shows: the script, direction and font are read from the
// characters, the bundled fonts are found and draw every glyph, and the shaping really happens
// (Devanagari conjuncts join, Arabic runs right to left).

#include "harness/log_capture.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/text_script.h"
#include "ui_fixture.h"

#include <gtest/gtest.h>

namespace wm::test {
namespace {

using Kind = TextScript::Kind;

// Checks text drawing from the characters to the pixels: the script is detected, a font that can
// draw it is chosen, and the rendered image is measured. One table of sample texts serves both the
// detection test and the drawing test. Shaping is judged from outside, by image widths and by
// where the ink lies, so no glyph data is compared. The last tests use a bad font name or folder
// and check both the fallback and how often it is logged.
struct ScriptCase {
    const char* name;
    const char* text;
    Kind kind;
    const char* tag;
    bool rtl;
    const char* font; // what draws it when DejaVuSans is asked for
    // The bundled fonts hold only the characters of the game's texts; no text has this one.
    bool notInTheGamesTexts = false;
};

// A text gets one script as a whole. In the mixed rows the Devanagari or Arabic part decides,
// although Latin or Cyrillic letters come first; digits and signs alone count as Latin.
const ScriptCase kScripts[] = {
    {"latin", "Hello, meadow!", Kind::Latin, "Latn", false, "DejaVuSans"},
    {"cyrillic", "Привет, луг!", Kind::Cyrillic, "Cyrl", false, "DejaVuSans"},
    {"devanagari", "नमस्ते, क्षेत्र", Kind::Devanagari, "Deva", false, "LohitDevanagari"},
    {"arabic", "مَرْحَبًا بِالْمَرْج", Kind::Arabic, "Arab", true, "DejaVuSans"},
    {"digits_only", "12 + 3 = 15", Kind::Latin, "Latn", false, "DejaVuSans"},
    {"latin_then_hindi", "Level 2: मेरा खेत", Kind::Devanagari, "Deva", false, "LohitDevanagari"},
    {"cyrillic_then_arabic", "ёж و", Kind::Arabic, "Arab", true, "DejaVuSans"},
    {"arabic_presentation_form", "\xEF\xBB\xBB", Kind::Arabic, "Arab", true, "DejaVuSans", true},
};

TEST(TextScript, IsReadFromTheCharacters) {
    for (auto& c : kScripts) {
        TextScript s = TextScript::detect(c.text);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        // The tags are C strings, so their characters are compared and not their addresses.
        EXPECT_STREQ(s.tag, c.tag) << c.name;
        EXPECT_EQ(s.rightToLeft, c.rtl) << c.name;
    }
}

TEST(TextScript, BrokenUtf8DecodesAsReplacementCharactersAndGoesOn) {
    // The first row holds valid characters of one to four bytes. In the others each broken byte
    // gives its own replacement character, so a three-byte surrogate gives three, and the "z"
    // after the overlong pair shows that decoding resumes.
    const std::pair<const char*, std::u32string> cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"\xC0\x80z", U"\uFFFD\uFFFDz"},                   // overlong
        {"\xE2\x82", U"\uFFFD\uFFFD"},                     // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
    };
    for (auto& [bytes, want] : cases)
        EXPECT_EQ(decodeUtf8(bytes), want) << bytes;
    // Two broken bytes in front must not hide the Latin letters behind them.
    EXPECT_EQ(TextScript::detect("\xFF\xFE ok").kind, Kind::Latin);
}

class BundledFonts : public ::testing::Test {
protected:
    FontLibrary fonts{bundledFontsDir()};
    // Made from the library above, so the two must keep this order.
    TextRasterizer text{fonts};
    LogCapture log;

    // Counts the pixels more than half opaque in the columns from x0 up to but not including x1,
    // over the full height. Faint smoothed edges are left out. The columns are not checked against
    // the width, so callers must stay inside the image.
    static int inkIn(const Image& img, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = x0; x < x1; ++x)
                n += img.pixel(x, y).a > 128;
        return n;
    }
};

TEST_F(BundledFonts, EachScriptGetsAFontWithAllItsGlyphsAndDrawsInk) {
    for (auto& c : kScripts) {
        // Such a row is for the detection test alone; here its missing glyph would fail the
        // coverage check.
        if (c.notInTheGamesTexts) continue;
        TextShaping s = text.shapingFor(c.text, "DejaVuSans", 40);
        EXPECT_EQ(s.font, c.font) << c.name;
        // Ink alone would not prove this, because the box drawn for a missing glyph leaves ink
        // too.
        EXPECT_TRUE(fonts.covers(s.font, 40, decodeUtf8(c.text))) << c.name << " has tofu";
        Image img = text.render({c.text, "DejaVuSans", 40});
        ASSERT_FALSE(img.empty()) << c.name;
        EXPECT_GT(inkIn(img, 0, img.width()), 40) << c.name << " drew no glyphs";
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "the build bundles both fonts";
}

TEST_F(BundledFonts, AFontWithoutTheScriptGivesWayToOneThatHasIt) {
    EXPECT_EQ(text.shapingFor("مرحبا", "LohitDevanagari", 40).font, "DejaVuSans");
    EXPECT_EQ(text.shapingFor("Hello", "LohitDevanagari", 40).font, "LohitDevanagari")
        << "a font that has the glyphs is kept";
}

TEST_F(BundledFonts, DevanagariConjunctsJoinIntoOneGlyph) {
    // Unshaped, ka + virama + ssa would stand side by side, wider than the two letters.
    int joined = text.render({"क्ष", "DejaVuSans", 48}).width();
    int ka = text.render({"क", "DejaVuSans", 48}).width();
    int ssa = text.render({"ष", "DejaVuSans", 48}).width();
    // The joined form must be narrower than three quarters of the two letters together. With
    // letters of 30 px each the limit would be 45 px, while standing side by side they would take
    // about 60.
    EXPECT_LT(joined, (ka + ssa) * 3 / 4) << "क्ष is " << joined << " px, क " << ka << ", ष " << ssa;
}

TEST_F(BundledFonts, ArabicRunsRightToLeft) {
    // A thin alef, spaces, then three joined behs: read right to left, the behs are on the left.
    Image img = text.render({"ا    ببب", "DejaVuSans", 48});
    ASSERT_FALSE(img.empty());
    // With an odd width the middle column counts to the right half. Laid out left to right, the
    // alef would be on the left and the heavier behs on the right, and the comparison below would
    // fail.
    int left = inkIn(img, 0, img.width() / 2), right = inkIn(img, img.width() / 2, img.width());
    EXPECT_GT(left, right * 2) << "left half " << left << ", right half " << right;
}

TEST_F(BundledFonts, WrappedTextBreaksIntoLinesWithinTheWidth) {
    Image one = text.render({"the cow says moo to the sheep", "DejaVuSans", 32});
    // The fourth value is the width to wrap at; the text above has none and stays on one line.
    Image wrapped = text.render({"the cow says moo to the sheep", "DejaVuSans", 32, 200});
    EXPECT_LE(wrapped.width(), 200);
    EXPECT_GE(wrapped.height(), one.height() * 2);
}

TEST(MissingFonts, AMissingFontWarnsOnceAndTheDefaultDrawsInstead) {
    LogCapture log;
    FontLibrary fonts{bundledFontsDir()};
    TextRasterizer text{fonts};
    // Drawn three times, so a warning given per draw would be counted three times.
    for (int i = 0; i < 3; ++i) {
        Image img = text.render({"Hello", "NoSuchFont", 32});
        EXPECT_FALSE(img.empty());
    }
    EXPECT_EQ(log.countContaining("font 'NoSuchFont'"), 1u);
    EXPECT_EQ(log.countContaining("its texts use DejaVuSans"), 1u);
}

TEST(MissingFonts, APathForAFontNameIsRefused) {
    LogCapture log;
    FontLibrary fonts{bundledFontsDir()};
    TextRasterizer text{fonts};
    // The path leads back into the bundled fonts folder, so it has to be refused for its form and
    // not because nothing is found there.
    EXPECT_FALSE(text.render({"Hello", "../fonts/DejaVuSans", 32}).empty())
        << "the default stands in";
    EXPECT_EQ(log.countContaining("is not a font name"), 1u);
}

TEST(MissingFonts, WithNoFontsAtAllTextsDrawNothingAndSayItOnce) {
    LogCapture log;
    // Here the default font is missing as well, so an empty image is the expected result.
    FontLibrary fonts{std::filesystem::path(MEADOW_TEST_FIXTURES) / "no-fonts-here"};
    TextRasterizer text{fonts};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(text.render({"Hello", "DejaVuSans", 32}).empty());
    EXPECT_EQ(log.countContaining("texts draw nothing"), 1u);
}

} // namespace
} // namespace wm::test
