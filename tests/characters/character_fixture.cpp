/*
 * Builds small scenes of soft characters from JSON text and drives them with touches, over the
 * game's real data. The constructor saves the shared roots and physics settings before replacing
 * them, and the destructor puts them back, so a test leaves those as it found them. A test joins
 * character() texts in loadCharacters(), turns world points or object paths into pixels with
 * pixelOf(), and touches those. It then reads the result from the recorded sounds and from which
 * face parts are switched on. The camera, object and pixel helpers need a loaded scene.
 */
#include "characters/character_fixture.h"

#include "platform/objects/game_object.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/atlas_library.h"

#include <fmt/format.h>

namespace wm::test {

namespace {

// Every child the controllers look for. Parts sit roughly where they do on the real bodies.
constexpr const char* kCharacterTemplate = R"({
  "name": "$NAME", "position": [$X, $Y],
  "components": [
    {"type": "JellySprite", "pointCount": 12, "size": [2, 2], "mass": 0.2},
    {"type": "SwipeEntityController", "JellyPointsNumber": 12},
    {"type": "CircleCollider2D", "isTrigger": true, "radius": 1.1},
    {"type": "$TYPE" $FIELDS}
  ],
  "children": [
    {"name": "soundsArea", "position": [0, -0.35],
     "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.8, 1.0]}]},
    {"name": "talkArea", "position": [0, 0.5],
     "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1.8, 0.6]}]},
    {"name": "talkBubble", "position": [2.2, 1.6],
     "components": [
       {"type": "Animator", "controller": "TalkBubble"},
       {"type": "TalkBubbleController", "Talks": "cow"},
       {"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.0]},
       {"type": "Taggable", "Tags": ["talkBubble"]}]},
    {"name": "face", "children": [
      {"name": "eye_r", "position": [0.4, 0.5]},
      {"name": "eye_l", "position": [-0.4, 0.5]},
      {"name": "eyes_closed", "active": false, "position": [0, 0.5]},
      {"name": "eyes_crazy", "active": false, "position": [0, 0.5]},
      {"name": "mouth_standard", "position": [0, -0.3]},
      {"name": "mouth_happy", "active": false, "position": [0, -0.3]},
      {"name": "mouth_curious", "active": false, "position": [0, -0.3]},
      {"name": "mouth_tongue", "active": false, "position": [0, -0.3],
       "components": [{"type": "Animator", "controller": "MouthTongue"}],
       "children": [{"name": "tongue"}]}
    ]},
    {"name": "cloud", "active": false, "position": [0, -1.1],
     "components": [{"type": "SpriteRenderer", "sprite": "farm/cloud_small"}],
     "children": [
       {"name": "cloudBack", "components": [{"type": "SpriteRenderer", "sprite": "farm/cloud_back"}]},
       {"name": "shadow", "components": [{"type": "SpriteRenderer", "sprite": "farm/shadow"}]},
       {"name": "cloud_explosion", "components": [
         {"type": "ParticleSystem", "playOnAwake": false, "looping": false, "duration": 0.5}]}
     ]},
    {"name": "Crumbs", "children": [
      {"name": "Particle System", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "looping": true}]}]}
  ]
})";

// The search goes on behind the inserted text, so a value that contains its own key is not
// replaced again and the loop ends.
void replaceAll(std::string& text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

} // namespace

// The initializers copy the current settings before the body changes any of them. Moving a save
// into the body below a set call would make the destructor restore the test's values.
CharacterFixture::CharacterFixture()
    : savedRoot_(Resources::root()), savedScenes_(Resources::scenesDir()),
      savedPhysics_(PhysicsSettings::instance()) {
    // The game's own data: the real sounds, animations and atlases.
    Resources::setRoot(MEADOW_RESOURCES);
    Resources::setScenesDir(MEADOW_SOURCE_SCENES);
    // Cleared here and again in the destructor, so a template kept from one root isn't used under
    // another.
    TemplateLibrary::instance().clear();
    // Another test may have left its own atlases behind.
    auto& atlases = AtlasLibrary::instance();
    // Loading happens only if one of the four is missing, which spares the tests that follow a
    // reload.
    if (!atlases.isLoaded("farm") || !atlases.isLoaded("demo") || !atlases.isLoaded("vegetables") ||
        !atlases.isLoaded("pairs"))
        atlases.loadAll(std::filesystem::path(MEADOW_RESOURCES) / "atlases");
    if (auto* audio = AudioSystem::current())
        audio->clips().setRoot(std::filesystem::path(MEADOW_RESOURCES) / "audio");
    // and its physics layers (what the sky's layers collide with)
    PhysicsSettings::instance().loadFile(std::filesystem::path(MEADOW_SOURCE_SCENES) /
                                         "physics_settings.json");
}

CharacterFixture::~CharacterFixture() {
    PhysicsSettings::instance() = savedPhysics_;
    TemplateLibrary::instance().clear();
    Resources::setRoot(savedRoot_);
    Resources::setScenesDir(savedScenes_);
}

// Fills the template's markers and returns one object's JSON. The extra fields follow the type
// inside the same braces, so text that isn't empty gets a leading comma; with none, the marker
// just disappears and the JSON stays valid. They go in last, so a $NAME or $X inside them is left
// as it is.
std::string CharacterFixture::character(const std::string& name, const std::string& type, float x,
                                        float y, const std::string& fields) {
    std::string text = kCharacterTemplate;
    replaceAll(text, "$NAME", name);
    replaceAll(text, "$TYPE", type);
    replaceAll(text, "$X", fmt::format("{}", x));
    replaceAll(text, "$Y", fmt::format("{}", y));
    replaceAll(text, "$FIELDS", fields.empty() ? "" : ", " + fields);
    return text;
}

// The floor's centre is at -4.5 and it is 1 high, so its top is at y = -4. The fixed objects come
// first, so each character can simply be put behind a comma, and an empty list still gives valid
// JSON.
void CharacterFixture::loadCharacters(const std::vector<std::string>& characters) {
    std::string objects = R"(
      {"name": "Main Camera", "tag": "MainCamera",
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "TouchInspector", "components": [{"type": "TouchInspector"}]},
      {"name": "Floor", "position": [0, -4.5],
       "components": [{"type": "BoxCollider2D", "size": [40, 1]}]})";
    for (auto& c : characters)
        objects += ",\n" + c;
    loadScene("{\"objects\": [" + objects + "]}");
}

// Needs a loaded scene with a main camera, since the pointer isn't checked.
Camera& CharacterFixture::camera() {
    return *Camera::main();
}

Vec2 CharacterFixture::pixelOf(Vec2 world) {
    return camera().worldToScreenPoint(world);
}

// A missing object is recorded as a failure and gives the origin, so the test runs on and may
// report more failures that follow from this one.
Vec2 CharacterFixture::pixelOf(const std::string& objectPath) {
    auto* o = object(objectPath);
    EXPECT_NE(o, nullptr) << objectPath;
    return o ? pixelOf(o->transform().position().xy()) : Vec2{};
}

// Each event gets a frame of its own, so a path of 8 points takes 10 frames: down, 8 moves, up.
// The speed of the drag is therefore set by the spacing of the points. An empty path lifts the
// finger where it went down.
void CharacterFixture::drag(Vec2 from, const std::vector<Vec2>& path, int finger) {
    input().touchDown(finger, from);
    step();
    for (auto& p : path) {
        input().touchMove(finger, p);
        step();
    }
    input().touchUp(finger, path.empty() ? from : path.back());
    step();
}

RecordingAudioBackend& CharacterFixture::recorder() {
    auto* r = AudioSystem::current() ? AudioSystem::current()->recording() : nullptr;
    // ADD_FAILURE() doesn't end the function, and there is no object to return a reference to, so
    // the run is aborted.
    if (!r) {
        ADD_FAILURE() << "tests record their sounds; see harness/recording_audio_output.cpp";
        std::abort();
    }
    return *r;
}

// Unlike recorder(), this gives an empty list when nothing is recording.
std::vector<std::string> CharacterFixture::played() const {
    std::vector<std::string> out;
    if (auto* r = AudioSystem::current() ? AudioSystem::current()->recording() : nullptr)
        for (auto& p : r->plays())
            out.push_back(p.clip);
    return out;
}

int CharacterFixture::playsOf(const std::string& clip) const {
    auto all = played();
    return int(std::count(all.begin(), all.end(), clip));
}

float CharacterFixture::volumeOf(const std::string& clip) const {
    float v = -1;
    // Later plays overwrite earlier ones, so the last match is what remains.
    if (auto* r = AudioSystem::current() ? AudioSystem::current()->recording() : nullptr)
        for (auto& p : r->plays())
            if (p.clip == clip) v = p.volume;
    return v;
}

// Looks at the object's own switch, not its parents': a part under a hidden parent still counts as
// active. A path that leads nowhere is false.
bool CharacterFixture::isActive(const std::string& path) {
    auto* o = object(path);
    return o && o->activeSelf();
}

// The order comes from this list, not from the scene, so tests can compare the whole string, as in
// "eye_r eye_l mouth_standard".
std::string CharacterFixture::face(const std::string& character) {
    std::string out;
    for (const char* part : {"eye_r", "eye_l", "eyes_closed", "eyes_crazy", "mouth_standard",
                             "mouth_happy", "mouth_curious", "mouth_tongue"})
        if (isActive(character + "/face/" + part))
            out += (out.empty() ? "" : " ") + std::string(part);
    return out;
}

// Tries seeds 1, 2, 3 and so on until the first draw fits, then seeds again because the trial used
// that draw up. The range must contain a number from 0 to 99, or the search never ends.
void CharacterFixture::forceNextDraw(int lo, int hi) {
    for (std::uint64_t seed = 1;; ++seed) {
        Random::seed(seed);
        int n = Random::range(0, 100);
        if (n >= lo && n < hi) {
            Random::seed(seed);
            return;
        }
    }
}

} // namespace wm::test
