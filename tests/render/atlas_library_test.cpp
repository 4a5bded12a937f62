// Atlases from the packer's files, sprite references, and the placeholder path: one warning per
// missing thing, a checker in its place, never a crash.

#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks the shared AtlasLibrary against files in a temporary folder: a test writes an atlas,
// often a damaged one, calls loadAll, then looks sprites up and counts the captured log lines. The
// library is a single instance that outlives a test, so it is cleared before and after each one to
// keep sprites from leaking into the next. A missing sprite makes find give an answer that tests
// false, while sprite always hands back something drawable and leaves a warning.
class AtlasLibraryTest : public ::testing::Test {
protected:
    AtlasLibraryTest() { AtlasLibrary::instance().clear(); }
    ~AtlasLibraryTest() override { AtlasLibrary::instance().clear(); }
    AtlasLibrary& library() { return AtlasLibrary::instance(); }
    TempDir dir;
    LogCapture log;
};

TEST_F(AtlasLibraryTest, LoadsEverySpriteWithItsRectPivotAndScale) {
    writeTestAtlas(dir);
    auto stats = library().loadAll(dir.path());
    EXPECT_EQ(stats.atlases, 1);
    EXPECT_EQ(stats.sprites, 6);
    EXPECT_EQ(log.countContaining("loaded 1 atlases with 6 sprites in"), 1u);

    auto corner = library().find("test/corner");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->x, 64);
    EXPECT_EQ(corner->w, 16);
    EXPECT_EQ(corner->pivot, (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(corner->ppu, 16);
    // 16 pixels at 16 pixels per unit make one world unit; the 32 by 16 sprite below gives 2 by 1
    // the same way.
    EXPECT_EQ(corner->worldSize(), (Vec2{1, 1}));
    EXPECT_EQ(corner->texture->image().pixel(corner->x, corner->y), kWhite);
    auto half = library().find("half");
    ASSERT_TRUE(half) << "a bare name finds the sprite in whichever atlas has it";
    EXPECT_EQ(half->worldSize(), (Vec2{2, 1}));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

struct BadReference {
    const char* reference;
    const char* why;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of BadReference;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BadReference& r, std::ostream* os) {
    *os << r.reference;
}

class BadReferences : public AtlasLibraryTest,
                      public ::testing::WithParamInterface<BadReference> {};

TEST_P(BadReferences, WarnOnceAndAnswerThePlaceholder) {
    writeTestAtlas(dir);
    // Cut off in the middle, so the library knows an atlas named broken that failed to load. Only
    // the broken/cloud case needs it.
    dir.write("broken.json", "{\"atlas\": \"broken\", \"sprites\": ");
    library().loadAll(dir.path());
    // Loading the broken file logs a problem of its own, which would spoil the count of one
    // warning below.
    log.clear();
    auto p = GetParam();
    // Asked three times, to show that repeated requests for the same reference share one warning.
    for (int i = 0; i < 3; ++i) {
        Sprite s = library().sprite(p.reference);
        EXPECT_EQ(s.texture, AtlasLibrary::placeholder().texture);
        // The placeholder's texture comes with the name that was asked for, not a name of its own.
        EXPECT_EQ(s.name, p.reference);
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining(std::string("'") + p.reference + "'"), 1u);
    EXPECT_EQ(log.countContaining(p.why), 1u);
}

// One case for each way to fail: a loaded atlas without the sprite, an unknown atlas, an atlas
// that did not load, and a bare name found nowhere.
INSTANTIATE_TEST_SUITE_P(
    AtlasLibrary, BadReferences,
    ::testing::Values(BadReference{"test/nothing", "has no such sprite"},
                      BadReference{"farm/cow_body", "there is no atlas 'farm'"},
                      BadReference{"broken/cloud", "atlas 'broken' did not load"},
                      BadReference{"nothing_anywhere", "no atlas has a sprite"}));

TEST_F(AtlasLibraryTest, ABrokenDescriptionIsNamedAndTheOtherAtlasesStillLoad) {
    writeTestAtlas(dir);
    dir.write("broken.json", "not json at all");
    auto stats = library().loadAll(dir.path());
    // Only atlases that loaded are counted, so the broken one leaves this at 1.
    EXPECT_EQ(stats.atlases, 1);
    EXPECT_EQ(log.countContaining("broken.json"), 1u);
    EXPECT_TRUE(library().find("test/red"));
}

TEST_F(AtlasLibraryTest, AMissingImageKeepsTheSpritesButShowsACheckerOfTheAtlasSize) {
    writeTestAtlas(dir);
    std::filesystem::remove(dir.path() / "test.png");
    library().loadAll(dir.path());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining("test.png"), 1u);
    auto red = library().find("test/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->worldSize(), (Vec2{1, 1})) << "sizes come from the description";
    const Image& page = red->texture->image();
    EXPECT_EQ(page.width(), 96);
    EXPECT_EQ(page.height(), 32);
    // The two pixels are 16 apart in one row, so they must fall in cells of different colour;
    // cells of 8 pixels would repeat after 16 and fail here.
    EXPECT_NE(page.pixel(0, 0), page.pixel(16, 0)) << "a checker, not one flat colour";
}

TEST_F(AtlasLibraryTest, ACorruptImageIsTreatedLikeAMissingOne) {
    writeTestAtlas(dir);
    // The file exists and begins like a PNG, so the failure comes from decoding it and not from
    // opening it.
    dir.write("test.png", "\x89PNG garbage");
    library().loadAll(dir.path());
    EXPECT_EQ(log.countContaining("test.png"), 1u);
    auto red = library().find("test/red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->texture->width(), 96);
}

TEST_F(AtlasLibraryTest, SpritesOutsideTheImageOrWithoutAScaleAreSkippedByName) {
    Image page(32, 32, kRed);
    std::string error;
    ASSERT_TRUE(page.savePng(dir.path() / "odd.png", error));
    // "outside" reaches 16 + 32 = 48 in a 32 pixel image, "flat" would divide its size by zero,
    // and "words" has text for a number. "fine" gives neither pivot nor ppu, so both must be
    // optional.
    dir.write("odd.json", R"({"atlas": "odd", "image": "odd.png", "width": 32, "height": 32,
        "sprites": {"fine": {"x": 0, "y": 0, "w": 32, "h": 32},
                    "outside": {"x": 16, "y": 16, "w": 32, "h": 32},
                    "flat": {"x": 0, "y": 0, "w": 8, "h": 8, "ppu": 0},
                    "words": {"x": "left", "y": 0, "w": 8, "h": 8}}})");
    library().loadAll(dir.path());
    EXPECT_TRUE(library().find("odd/fine"));
    for (const char* bad : {"outside", "flat", "words"}) {
        EXPECT_FALSE(library().find(std::string("odd/") + bad)) << bad;
        EXPECT_EQ(log.countContaining(std::string("'") + bad + "' skipped"), 1u) << bad;
    }
}

TEST_F(AtlasLibraryTest, AMissingFolderWarnsOnceAndEverySpriteIsAPlaceholder) {
    library().loadAll(dir.path() / "nowhere");
    EXPECT_EQ(log.countContaining("no atlas folder"), 1u);
    EXPECT_EQ(library().sprite("demo/sky").texture, AtlasLibrary::placeholder().texture);
}

} // namespace
} // namespace wm::test
