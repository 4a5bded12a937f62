#pragma once
// The harness for the soft characters: the game's own sounds, animations, atlases and physics
// layers, a camera
// of orthographic size 5 over a 1280 x 720 screen, a touch inspector, a floor, and characters
// built from a small template (JSON text) with every child the controllers look for.

#include "harness/scene_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/physics/physics_settings.h"
#include "platform/scene/template_library.h"

#include <filesystem>
#include <string>
#include <vector>

namespace wm::test {

class CharacterFixture : public SceneFixture {
protected:
    CharacterFixture();
    ~CharacterFixture() override;

    // A scene with the camera, the touch inspector, a floor at y = -4 and `characters` (object
    // JSON, see character()).
    void loadCharacters(const std::vector<std::string>& characters);

    // One soft character at (x, y): `type` is its controller, `sounds` the controller's extra
    // fields as JSON members ("\"TickleSound\": \"Sounds/tickle_1\", ...").
    static std::string character(const std::string& name, const std::string& type, float x, float y,
                                 const std::string& fields);

    Camera& camera();
    Vec2 pixelOf(Vec2 world);
    // Pixel of a part of the character: its object's world position.
    Vec2 pixelOf(const std::string& objectPath);

    // Taps with one finger at a pixel (down one frame, up the next).
    void tapAt(Vec2 px) { tap(px); }
    // Finger down at `from`, moves through `path` one frame each, then up at the last point.
    void drag(Vec2 from, const std::vector<Vec2>& path, int finger = 0);
    // Lets the bodies settle and the points be collected.
    void settle(double seconds = 0.5) { stepSeconds(seconds); }

    RecordingAudioBackend& recorder();
    // Clip names played since the last clearPlays(), in order.
    std::vector<std::string> played() const;
    int playsOf(const std::string& clip) const;
    float volumeOf(const std::string& clip) const; // of the last play; -1 when none

    bool isActive(const std::string& path);
    // The face parts of a character that are switched on, in a fixed order.
    std::string face(const std::string& character);

    // Seeds the shared generator so that the next draw of 0..99 falls in [lo, hi).
    static void forceNextDraw(int lo, int hi);

private:
    std::filesystem::path savedRoot_, savedScenes_;
    PhysicsSettings savedPhysics_;
};

} // namespace wm::test
