// The bundled fonts are cut at build time to the characters of the game's texts: every character
// of every shipped text must still be in the font that draws it (a cut-away glyph draws as an
// empty box), and the gathering must reach every place texts are kept.

#include "platform/localization/language_table.h"
#include "platform/localization/text_table.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_rasterizer.h"
#include "platform/ui/text_script.h"
#include "shipped_texts.h"
#include "ui_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace wm::test {
namespace {

const std::vector<ShippedText>& shippedTexts() {
    static const auto texts = ShippedTexts::gather(MEADOW_SOURCE_SCENES);
    return texts;
}

TEST(ShippedFonts, DrawEveryCharacterOfEveryShippedText) {
    FontLibrary fonts{bundledFontsDir()};
    TextRasterizer text{fonts};
    std::set<std::string> fontsUsed;
    for (auto& t : shippedTexts()) {
        TextShaping shaping = text.shapingFor(t.text, t.font, 40);
        fontsUsed.insert(shaping.font);
        EXPECT_TRUE(fonts.covers(shaping.font, 40, decodeUtf8(t.text)))
            << t.origin << ": \"" << t.text << "\" misses glyphs in " << shaping.font;
    }
    EXPECT_EQ(fontsUsed, (std::set<std::string>{"DejaVuSans", "LohitDevanagari"}));
}

TEST(ShippedFonts, GatheringReachesEveryKindOfText) {
    std::set<std::string> texts, origins;
    for (auto& t : shippedTexts()) {
        texts.insert(t.text);
        origins.insert(t.origin);
    }
    for (auto key : TextTable::keys())
        for (int i = 0; i < int(LanguageTable::all().size()); ++i)
            EXPECT_TRUE(texts.count(std::string(*TextTable::get(key, i)))) << key << " " << i;
    for (auto& language : LanguageTable::all())
        EXPECT_TRUE(texts.count(language.nativeName)) << language.name;
    EXPECT_TRUE(texts.count("2+4=")) << "the parental gate's sums";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](auto& s) {
        return s.find("0123456789") != std::string::npos;
    })) << "the digits of counters";
    EXPECT_TRUE(origins.count("templates/OptionsScreen.json")) << "texts written in templates";
    EXPECT_TRUE(origins.count("DemoUi.json")) << "texts written in scenes";
}

TEST(ShippedFonts, CharacterListHoldsEachCharacterOnce) {
    std::vector<ShippedText> texts{{"abba", "DejaVuSans", "t"}, {"ба b", "DejaVuSans", "t"}};
    EXPECT_EQ(ShippedTexts::characters(texts), " abаб");
}

} // namespace
} // namespace wm::test
