// The photo frame grows to 90 % of the screen (width, or height when the picture is too tall),
// centres itself, and goes back on its close button; the album wraps both ways; letters map to
// their sprites per alphabet.

#include "characters/character_fixture.h"
#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/sprite_renderer.h"
#include "world/photo_frame/letters_resolver.h"
#include "world/photo_frame/photo_frame_controller.h"

#include <fmt/format.h>

namespace wm::test {
namespace {

// Tests a photo frame and a letter lookup, each in a small scene built from JSON. The helper here
// supplies the frame: half scale, away from the centre, with three album photos and a close button
// as a child. Frame tests tap it open, compare its drawn bounds with the screen, and tap the
// button where it then lies, since it moves with the frame. Letter tests call the resolver
// directly and compare sprite names.
std::string frame(const std::string& sprite, bool minimizeOnClose) {
    return fmt::format(R"({{"name": "Frame", "position": [-5, 2], "scale": 0.5, "components": [
        {{"type": "SpriteRenderer", "sprite": "{}"}},
        {{"type": "BoxCollider2D", "isTrigger": true, "size": [3.3, 2.7]}},
        {{"type": "Taggable", "Tags": ["singleTouch_p0"]}},
        {{"type": "PhotoFrameController", "MinimizeOnClose": {},
          "Photos": ["farm/cow_body", "farm/pig_body", "vegetables/carrot"]}}],
      "children": [
        {{"name": "photo", "components": [{{"type": "SpriteRenderer", "sprite": "farm/cow_body"}}]}},
        {{"name": "buttonCancel", "position": [1.55, 1.25], "scale": 0.4, "components": [
          {{"type": "SpriteRenderer", "sprite": "common/button_round"}},
          {{"type": "CircleCollider2D", "isTrigger": true, "radius": 0.8}},
          {{"type": "Taggable", "Tags": ["singleTouch_p0"]}}]}}]}})",
                       sprite, minimizeOnClose ? "true" : "false");
}

class PhotoFrame : public CharacterFixture {
protected:
    // The sprite's proportions decide whether width or height limits the enlarged frame, so tests
    // choose the sprite to choose the case.
    void load(const std::string& sprite = "pairs/photo_frame", bool minimizeOnClose = true) {
        loadCharacters({frame(sprite, minimizeOnClose)});
        step();
    }
    PhotoFrameController& ctrl() { return *object("Frame")->getComponent<PhotoFrameController>(); }
    // These are the renderer's bounds, so the sizes compared include the sprite's own size and the
    // scale.
    Rect drawn() { return object("Frame")->getComponent<SpriteRenderer>()->bounds(); }
    // The button counts as shown when its renderer is enabled; its object's active state is not
    // looked at.
    bool closeShown() {
        return object("Frame/buttonCancel")->getComponent<SpriteRenderer>()->enabled();
    }
};

TEST_F(PhotoFrame, ATapGrowsItToNinetyPercentOfTheWidthAtTheCentreAndCloseTakesItBack) {
    load("pairs/pair_stage"); // wide: the width decides
    EXPECT_FALSE(closeShown());
    tapAt(pixelOf(Vec2{-5, 2}));
    EXPECT_TRUE(ctrl().Maximized);
    EXPECT_TRUE(closeShown());
    // The view is 10 units high at 16:9, so it is 17.78 units wide, and nine tenths of that is
    // 16.0.
    float width = 10 * 16.f / 9.f;
    EXPECT_NEAR(drawn().size().x, 0.9f * width, 0.02f);
    Vec3 at = object("Frame")->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f) << "moved to the camera";
    EXPECT_NEAR(at.y, 0, 1e-4f);
    // The button's position is read after the enlargement, because as a child it has moved and
    // grown with the frame.
    tapAt(pixelOf(object("Frame/buttonCancel")->transform().position().xy()));
    EXPECT_FALSE(ctrl().Maximized);
    EXPECT_FALSE(closeShown());
    // Compared exactly, without tolerance: closing has to bring back the very position and scale
    // from before the tap.
    EXPECT_EQ(object("Frame")->transform().localPosition(), (Vec3{-5, 2, 0}));
    EXPECT_EQ(object("Frame")->transform().localScale(), (Vec2{0.5f, 0.5f}));
}

TEST_F(PhotoFrame, APictureTallerThanTheScreenAllowsFillsNinetyPercentOfTheHeight) {
    load("pairs/photo_frame"); // 3.4 x 2.8: width-first would overflow a 16:9 screen's height
    tapAt(pixelOf(Vec2{-5, 2}));
    // Filling 16.0 units of width would make this picture 16.0 x 2.8 / 3.4 = 13.2 units high on a
    // screen of 10. Height therefore decides: 9.0 high and about 10.9 wide, which is why the width
    // must stay below 16.0.
    EXPECT_NEAR(drawn().size().y, 9.0f, 0.02f);
    EXPECT_LT(drawn().size().x, 0.9f * 10 * 16.f / 9.f);
}

TEST_F(PhotoFrame, TheCloseButtonWithoutMinimizeOnCloseLeavesItEnlarged) {
    load("pairs/photo_frame", false);
    tapAt(pixelOf(Vec2{-5, 2}));
    tapAt(pixelOf(object("Frame/buttonCancel")->transform().position().xy()));
    // The same tap as in the closing test, so the flag alone makes the difference.
    EXPECT_TRUE(ctrl().Maximized);
}

TEST_F(PhotoFrame, TheAlbumWrapsBothWaysAndFindsPhotosByName) {
    load();
    // The album starts at index 0, so stepping back wraps to 2, the last of three, and stepping on
    // returns to 0. SpriteName gives the name without its folder, "carrot" for
    // "vegetables/carrot".
    EXPECT_TRUE(ctrl().ShowSpriteFromAlbumPrev());
    EXPECT_EQ(ctrl().index(), 2);
    EXPECT_EQ(ctrl().SpriteName(), "carrot");
    EXPECT_TRUE(ctrl().ShowSpriteFromAlbumNext());
    EXPECT_EQ(ctrl().SpriteName(), "cow_body");
    // With three photos 3 is the first index past the end. The call reports false and keeps the
    // current photo.
    EXPECT_FALSE(ctrl().ShowSpriteFromAlbumByIndex(3));
    EXPECT_EQ(ctrl().index(), 0) << "an index outside the album changes nothing";
    // "PIG" finds "pig_body", so the search ignores case and accepts part of a name.
    EXPECT_TRUE(ctrl().ShowSpriteFromAlbumByName("PIG"));
    EXPECT_EQ(ctrl().SpriteName(), "pig_body");
    EXPECT_FALSE(ctrl().ShowSpriteFromAlbumByName("horse"));
    // A sprite without content is refused by the return value.
    EXPECT_FALSE(ctrl().ShowSprite(Sprite{}));
}

class Letters : public CharacterFixture {
protected:
    // Every alphabet has sprite names of its own, so a lookup in the wrong list returns a name
    // that fails the comparison.
    void SetUp() override {
        loadCharacters({R"({"name": "Letters", "components": [{"type": "LettersResolver",
            "Normal": ["pairs/let_latin_01", "pairs/let_latin_02", "pairs/let_latin_03"],
            "Russian": ["pairs/let_ru_01", "pairs/let_ru_02"],
            "Hindi": ["pairs/let_hi_01"], "Arabic": ["pairs/let_ar_01", "pairs/let_ar_02"]}]})"});
    }
    LettersResolver& letters() { return *object("Letters")->getComponent<LettersResolver>(); }
};

// The lookup is stored as a function so that one table can exercise the overloads for positions
// and for letters, with or without a language.
struct LetterCase {
    const char* name;
    std::function<Sprite(const LettersResolver&)> get;
    const char* sprite; // empty: none
};

class LetterLookups : public Letters, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(LetterLookups, FindTheSpriteOfTheLanguagesAlphabet) {
    Sprite s = GetParam().get(letters());
    // A failed lookup returns a sprite with an empty name, so found and missing letters share this
    // one comparison.
    EXPECT_EQ(s.name, GetParam().sprite);
}

// Positions count from 1: "b" is 2 and "C" is 3, whatever the case. Polish has no list here and
// falls back to Latin. Position 4 lies past the three Latin sprites, and the last row passes the
// two UTF-8 bytes of a Cyrillic letter, which has no Latin position. The names become part of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LetterLookups,
    ::testing::Values(
        LetterCase{"LowerCaseBWithoutALanguageIsTheSecondLatin",
                   [](auto& l) { return l.GetLetter(std::string("b")); }, "pairs/let_latin_02"},
        LetterCase{"RussianReadsItsOwnList",
                   [](auto& l) { return l.GetLetter(2, LanguageEnum::Russian); },
                   "pairs/let_ru_02"},
        LetterCase{"HindiReadsItsOwnList",
                   [](auto& l) { return l.GetLetter(1, LanguageEnum::Hindi); }, "pairs/let_hi_01"},
        LetterCase{"ArabicReadsItsOwnList",
                   [](auto& l) { return l.GetLetter("b", LanguageEnum::Arabic); },
                   "pairs/let_ar_02"},
        LetterCase{"OtherLanguagesReadTheLatinList",
                   [](auto& l) { return l.GetLetter("C", LanguageEnum::Polish); },
                   "pairs/let_latin_03"},
        LetterCase{"APositionPastTheListIsNone", [](auto& l) { return l.GetLetter(4); }, ""},
        LetterCase{"ANonLatinLetterIsNone",
                   [](auto& l) { return l.GetLetter(std::string("\xD0\x91")); }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Letters, AllLettersAreKeyedLetWithTwoDigits) {
    auto all = letters().GetAllLetters();
    // Three entries match the Latin list alone. The size is settled first because the [] lookup
    // below would insert an empty sprite for a missing key.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all.begin()->first, "let01");
    EXPECT_EQ(all["let03"].name, "pairs/let_latin_03");
    // A two-digit number needs no padding. For smaller ones the leading zero keeps text order
    // equal to number order, so "let02" sorts before "let12".
    EXPECT_EQ(LettersResolver::KeyOf(12), "let12");
}

} // namespace
} // namespace wm::test
