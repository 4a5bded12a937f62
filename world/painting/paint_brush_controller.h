#pragma once
// The brush the bucket throws out: dragged by a finger it paints a trail in its colour that
// stays for the whole stroke (and until the painting corner wipes it); a tap makes it hop.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class Rigidbody2D;
class SpriteRenderer;
class SwipeController;
class TrailRenderer;

class PaintBrushController : public Component {
public:
    static constexpr float kPaintingTrailTime = 10000; // seconds: a stroke outlives any play

    wm::Color Color = wm::Color::white();
    bool EnableDynamicRigidBody = false;
    AudioClipRef OnClickSound;

    void Initialize();
    void SetColor(wm::Color color);
    void EnablePainting();
    void DisablePainting();
    void Clear();
    Task<> Jump();

    bool isInitialized() const { return _isInitialized; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SwipeController_OnStartSwipe(TouchInfo& touchInfo);
    void SwipeController_OnStopSwipe(TouchInfo& touchInfo);

    Ref<SpriteRenderer> _spriteRender;
    Ref<Rigidbody2D> _rigidBody;
    Ref<TrailRenderer> _trailRender;
    Ref<SwipeController> _swipeController;
    bool _isInitialized = false;
    SoundManager _soundManager;
    int _touchSubscription = 0, _startSubscription = 0, _stopSubscription = 0;
};

} // namespace wm
