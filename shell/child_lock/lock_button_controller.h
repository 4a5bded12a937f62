#pragma once
// The child lock's button: an adult slides it right into its slot to pin the game to the
// screen (after confirming on "Panel"), and slides it again to release it, which shows
// "PanelUnlock" for a while. Any attempt to leave a locked scene (the back key, the leave
// button, the window's close box) makes the button shake, play DisabledSound and jump to the
// middle of the screen for a moment, so the adult sees where to unlock.

#include "core/audio/sound_manager.h"
#include "core/events/event_aggregator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace wm {

class Animator;
class SpriteRenderer;
class TouchInfo;
class Transform;
class UiText;

class LockButtonController : public Component,
                             public Events::ISubscriber<Events::ShowLockInformation> {
public:
    static constexpr int kUnlockPanelMs = 60000;

    // A toddler's random swipe must not work the lock: the slide counts only while the finger
    // stays on the track (within this many button heights of it; straying lets go of the
    // button) and once the button has been held in the slot this long.
    float MaxOffTrackHeights = 1;
    float HoldInSlotSeconds = 0.5f; // game time

    Sprite lockedSprite, unlockedSprite;             // the button and its shadow
    Sprite lockedSpriteTarget, unlockedSpriteTarget; // the slot
    AudioClipRef DisabledSound;
    Ref<UiText> DebugText; // the platform's message when pinning fails

    bool SetLock(bool value);
    void SetLockAndClosePanel();
    void ClosePanel();
    void CloseUnlockPanel();
    Task<> ShowPanelUnlockAndHideAsync(int delayInMs);
    void ShowLockInformation();
    void OnEventHandler(const Events::ShowLockInformation& e) override;

    // Frame-stepped moves towards a screen point (pixels) or back to the rest position.
    Task<> MoveOverSeconds(Ref<GameObject> objectToMove, Vec3 endScreen, float seconds);
    Task<> MoveBackOverSeconds(Ref<GameObject> objectToMove, float seconds);

    bool startedSwipe() const { return _startedSwipe; }
    bool animationIsOn() const { return _animationIsOn; }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void findSceneParts();
    void applySprites(bool locked);
    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipeMoving(TouchInfo& touchInfo);
    void slideReachedTarget();
    void backToRest();
    bool startedOnButton(const TouchInfo& touchInfo) const;
    void letGo();
    void checkHoldInSlot();
    float halfButtonWidth() const;
    void play(const char* state) const;
    Task<> showLockInformationAsync();

    Ref<Animator> _parentAnimator;
    Ref<SpriteRenderer> _spriteRenderer, _spriteRendererTarget, _spriteRendererShadow;
    Vec3 _startPointScreePoint, _endPointScreePoint; // pixels, with the world z
    CancellationSource _cancelationTokenSource;
    Ref<GameObject> _panel, _panelUnlock;
    bool _startedSwipe = false;
    double _inSlotSince = -1; // game seconds; negative: not in the slot
    bool _animationIsOn = false;
    SoundManager _soundManager;
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
