#pragma once
// A small jelly that hops back and forth along a stretch of landscape: it pops up when it starts
// (on layer 11, which collides with nothing, then on layer 12, which stands on the landscape),
// hops at most once per FrequencyInMs while it rests on the ground marker
// "LandscapeBottomColliderB...", and turns round at the end markers "LandscapeBottomColliderR..."
// (then hops left) and "LandscapeBottomColliderL..." (then right). A tap plays its sound.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"

#include <atomic>

namespace wm {

class Collider2D;
class JellySprite;
class TouchInfo;

class BackgroundJellyObjectsController : public Component {
public:
    static constexpr int kJumpLayer = 11;   // passes through everything
    static constexpr int kGroundLayer = 12; // stands on the landscape

    float ForceAplitudeY = 1;
    float ForceAplitudeX = 0.5f;
    int FrequencyInMs = 1000;
    AudioClipRef JumpSound;
    AudioClipRef OnClickSound;

    int direction() const { return _direction; }
    bool canHop() const { return _canApplyForce; }

    Task<> JumpOnStart();
    Task<> SayGoodbay();

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerStay2D(Collider2D& other) override;

private:
    void SetLayerWithPoints(int layer);
    Task<> AllowHopLater();

    SoundManager _soundManager;
    Ref<JellySprite> _jelly;
    // The hop timer may be served off the main thread; it writes only these.
    std::atomic<bool> _canApplyForce{false};
    std::atomic<bool> _canApplyForceTimerStarted{false};
    int _direction = 1;
    int _touchSubscription = 0;
};

} // namespace wm
