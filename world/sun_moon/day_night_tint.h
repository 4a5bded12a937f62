#pragma once
// The night look of a scene: while the moon is up the landscape takes a soft dusk blue (the
// scene roots named in LightlyTinted, the characters, only lightly, so they stay bright and
// friendly), the camera's sky darkens to a calm blue, and the child "nightSky" (stars) fades in.
// The change follows the hand-over between the sun and the moon, over its 3 s.

#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace wm {

class Camera;
class Renderer;
class SunController;

class DayNightTint : public Component {
public:
    Color NightColor{0.62f, 0.66f, 0.9f, 1};              // multiplies the landscape at night
    Color NightSkyColor{0.16f, 0.2f, 0.42f, 1};           // the camera's background at night
    std::vector<std::string> LightlyTinted{"Characters"}; // scene roots kept bright
    std::vector<std::string> Untinted{"SunMoon"}; // objects (roots or deeper) that glow as they are
    float ForegroundShare = 0.3f;                 // how much of the tint those get
    float Seconds = 3;                            // length of the change

    float night() const { return _night; } // 0 by day, 1 by night

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float Target() const;
    void Apply();
    void Tint(Renderer& renderer, float share);
    bool IsUntinted(const GameObject& object) const;

    Ref<SunController> _sun;
    Ref<GameObject> _nightSky;
    Ref<Camera> _camera;
    Color _dayBackground;
    float _night = 0, _applied = -1;
    int _framesSinceScan = 0;
    // Per renderer: its day colour, and the colour last written over it. A colour that differs
    // from the one written was set by its owner (a balloon's tint, a burst balloon's clear) and
    // becomes the new day colour.
    struct Remembered {
        Ref<Renderer> renderer;
        Color day, written;
    };
    std::unordered_map<const Renderer*, Remembered> _dayColors;
};

} // namespace wm
