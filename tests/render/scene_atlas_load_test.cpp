// Atlases come and go with the scenes that name them: found in the data (templates and animation
// controllers included), decoded before the build, freed when the next scene does not name them,
// loaded late (one warning) when asked for anyway, and their pixels let go once uploaded.

#include "platform/core/resources.h"
#include "platform/render/scene_atlas_load.h"
#include "platform/render/scene_atlases.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template_library.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Checks which atlases a scene's JSON asks for, and how the library loads, keeps and frees them as
// scenes change. Three small atlases are indexed from one temporary folder, and a second folder
// serves as the scenes folder. Some tests run the walk over the data directly; others load whole
// scenes, then look at the library's loaded names, the textures and the drawn pixels. The log is
// emptied at the end of set-up, so warning counts cover the test body alone.
class SceneAtlasLoadTest : public RenderFixture {
protected:
    SceneAtlasLoadTest() : savedScenes_(Resources::scenesDir()) {
        // Drops the "test" atlas that the base fixture loaded, so loadedNames() can be compared
        // with an exact list.
        AtlasLibrary::instance().clear();
        for (const char* name : {"one", "two", "three"})
            writeTestAtlas(atlases_, name);
        // Indexing makes the three names known without loading them; the tests depend on both
        // halves of that.
        AtlasLibrary::instance().index(atlases_.path());
        // TempDir::write opens a file but makes no folders, so a controller file can be written
        // only once this one exists.
        std::filesystem::create_directories(scenes_.path() / "animations");
        Resources::setScenesDir(scenes_.path());
        log.clear();
    }
    ~SceneAtlasLoadTest() override {
        TemplateLibrary::instance().clear();
        // This runs before the members are destroyed, so the shared setting stops naming the
        // temporary folder before that folder is removed.
        Resources::setScenesDir(savedScenes_);
    }
    AtlasLibrary& library() { return AtlasLibrary::instance(); }
    // The library's index is the filter: a string of the form a/b counts as an atlas reference
    // only if the part naming the atlas is known there.
    std::set<std::string> needs(const std::string& json) {
        return SceneAtlases::of(nlohmann::json::parse(json),
                                [this](const std::string& n) { return library().isKnown(n); });
    }
    static std::string spriteObject(const std::string& sprite) {
        return R"({"name": "Thing", "components": [{"type": "SpriteRenderer", "sprite": ")" +
               sprite + R"("}]})";
    }

    TempDir atlases_, scenes_;
    std::filesystem::path savedScenes_;
    LogCapture log;
};

TEST_F(SceneAtlasLoadTest, NeedsFollowTemplatesFieldsAndAnimationControllersTransitively) {
    scenes_.write("animations/Blink.json", R"({"states": [{"keys": ["three/blue"]}]})");
    TemplateLibrary::instance().add("Inner", R"({"name": "Inner", "components": [
        {"type": "Animator", "controller": "Blink"}]})");
    // A dispatcher's field names the template it copies; the copy is made later, in play.
    TemplateLibrary::instance().add("Outer", R"({"name": "Outer", "components": [
        {"type": "Dispatcher", "Prefab": "Inner"}]})");
    // Object b reaches "three" in four hops: template Outer, its Prefab field naming Inner, the
    // controller Blink, and the key "three/blue" in Blink.json. "two" is known but never named, so
    // it must be missing from the result.
    auto found = needs(R"({"objects": [
        {"name": "a", "components": [{"type": "SpriteRenderer", "sprite": "one/red"}]},
        {"name": "b", "template": "Outer"},
        {"name": "c", "components": [{"type": "Sound", "clip": "Sounds/pop"},
                                     {"type": "Follow", "target": "face/letter"}]}]})");
    EXPECT_EQ(found, (std::set<std::string>{"one", "three"}));
    EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "names that are no data are not errors";
}

// Decoding begins for each atlas as the walk meets it; every one is begun once, and the load
// ends with all of them in, the late ones and the one met twice too.
TEST_F(SceneAtlasLoadTest, EachAtlasIsToldOnceAsTheWalkMeetsItAndTheLoadBeginsItThen) {
    TemplateLibrary::instance().add("Late", R"({"name": "Late", "components": [
        {"type": "SpriteRenderer", "sprite": "three/blue"}]})");
    const std::string scene = R"({"objects": [)" + spriteObject("two/green") + "," +
                              spriteObject("one/red") + "," + spriteObject("two/red") +
                              R"(, {"name": "t", "template": "Late"}]})";
    std::vector<std::string> told;
    auto all = SceneAtlases::of(
        nlohmann::json::parse(scene), [this](const std::string& n) { return library().isKnown(n); },
        [&](const std::string& atlas) { told.push_back(atlas); });
    // The scene names "two" twice, so a walk that reported each mention would give four entries
    // here.
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), all);

    auto load = SceneAtlasLoad::forScene(scene);
    load->finish();
    for (const char* name : {"one", "two", "three"})
        EXPECT_TRUE(library().isLoaded(name)) << name;
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SceneAtlasLoadTest, EachSceneLoadsWhatItNamesAndLeavesWhatTheNextDoesNot) {
    loadWithCamera(spriteObject("one/red"));
    EXPECT_EQ(library().loadedNames(), (std::vector<std::string>{"one"}));
    auto* r = object("Thing")->getComponent<SpriteRenderer>();
    EXPECT_NE(r->sprite.texture, AtlasLibrary::placeholder().texture);
    // A weak pointer, because a shared one would itself keep the texture alive and expired() could
    // not turn true.
    std::weak_ptr<Texture> oneTexture = r->sprite.texture;

    loadWithCamera(spriteObject("two/green"));
    // at() reads the last finished frame, so the new scene has to be drawn before its pixel is
    // looked up.
    step();
    EXPECT_EQ(library().loadedNames(), (std::vector<std::string>{"two"}));
    EXPECT_TRUE(oneTexture.expired()) << "the first scene's atlas is freed with its objects";
    EXPECT_EQ(at({0, 0}), kGreen);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(SceneAtlasLoadTest, ASpriteOfAnAtlasNotLoadedLoadsItWithOneWarning) {
    loadWithCamera("");
    // The second pass loads the freed atlas again, yet the count below stays at one: the warning
    // is not repeated for the same atlas.
    for (int i = 0; i < 2; ++i) {
        Sprite s = library().sprite("two/blue");
        EXPECT_NE(s.texture, AtlasLibrary::placeholder().texture);
        EXPECT_EQ(s.w, 16);
        library().keepOnly({}); // and freed again
    }
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_EQ(log.countContaining("atlas 'two' was not loaded"), 1u);
    EXPECT_TRUE(library().find("blue")) << "a bare name finds an atlas not loaded too";
}

TEST_F(SceneAtlasLoadTest, UploadedPixelsAreLetGoAndReadAgainWhenAnotherBackEndNeedsThem) {
    loadWithCamera(spriteObject("one/red"));
    step();
    auto texture = object("Thing")->getComponent<SpriteRenderer>()->sprite.texture;
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(at({0, 0}), kRed);

    auto other = OffscreenRenderBackend::create(kWidth, kHeight);
    // The new back end has no uploaded copy of the texture, so drawing needs the pixels that were
    // let go after the first upload.
    render().setBackend(other.get());
    step();
    Image drawn;
    ASSERT_TRUE(other->readPixels(drawn));
    // at() would read the fixture's own back end, so the look-up is repeated on this image. Screen
    // y counts upwards and image rows downwards: y 90 is row 180 - 1 - 90 = 89.
    Vec2 px = Camera::main()->worldToScreenPoint({0, 0});
    EXPECT_EQ(drawn.pixel(int(px.x), kHeight - 1 - int(px.y)), kRed);
    EXPECT_FALSE(texture->holdsPixels());
    // Column 16 is the first of the green square; red fills columns 0 to 15 of the page.
    EXPECT_EQ(texture->image().pixel(16, 0), kGreen) << "read again from the file on demand";
    // The render system was given a raw pointer, so it must let go of the local back end before
    // that is destroyed.
    render().setBackend(backend_.get());
}

} // namespace
} // namespace wm::test
