#pragma once
// A vehicle's light: its glow sprite shows while the light is on, and a tap switches it with a
// click.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

namespace wm {

class SpriteRenderer;
class TouchInfo;

class CarLightController : public Component {
public:
    bool LightsOn = false;
    AudioClipRef TurnOnSound;

    void TurnOnLights();
    void TurnOffLights();
    void Switch();
    // Without the click: the lights of the whole road coming on at dusk.
    void SetLightsQuietly(bool on);

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void show();

    SoundManager _soundManager;
    Ref<SpriteRenderer> _spriteRenderer;
    int _touchSubscription = 0;
};

} // namespace wm
