/*
 * Turns touches and swipes that began on the owner into hook calls for its face, its talk and its
 * leaving, and moves it with the finger. subscribe connects the two handlers, and both ignore a
 * touch that began elsewhere. rememberStartPosition must run before setOnStartPosition or flyHome,
 * which both use the stored place.
 */
#include "characters/window_character_touch.h"

#include "core/helpers/fiber_helper.h"
#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/core/application.h"
#include "platform/objects/game_object.h"

namespace wm {

WindowCharacterTouch::WindowCharacterTouch(Component& owner, Hooks& hooks)
    : _owner(owner), _hooks(hooks) {}

void WindowCharacterTouch::rememberStartPosition() {
    _startPosition = _owner.transform().position();
}

void WindowCharacterTouch::setOnStartPosition() {
    _glide.stop();
    _owner.transform().setPosition(_startPosition);
}

void WindowCharacterTouch::flyHome() {
    _glide.to(_owner.transform(), _startPosition);
}

void WindowCharacterTouch::subscribe() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(_owner, [this](TouchInfo& t) { touched(t); });
    _swipeSubscription =
        TouchInspector::OnSwipeMoving.subscribe(_owner, [this](TouchInfo& t) { swipeMoving(t); });
}

void WindowCharacterTouch::unsubscribe() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    TouchInspector::OnSwipeMoving.unsubscribe(_swipeSubscription);
    _touchSubscription = _swipeSubscription = 0;
}

Task<> WindowCharacterTouch::talk(const AudioClipRef& sound, float volume) {
    // The flag is set before the wait, so a call during the sound returns at once and leaves the
    // face to the first one.
    if (_talkRunning) co_return;
    _talkRunning = true;
    _hooks.SetCurious();
    co_await _soundManager.PlayOnce(sound, _owner.destroyCancellationToken(), volume);
    _hooks.SetNormalFace();
    _talkRunning = false;
}

void WindowCharacterTouch::touched(const TouchInfo& touch) {
    if (!hitListHas(touch.StartInstancesIds, _owner.transform())) return;
    // Any phase other than Ended is taken as a touch-down.
    if (touch.Phase == TouchPhase::Ended)
        TouchEndedAsync().Forget();
    else
        TouchBeganAsync().Forget();
}

Task<> WindowCharacterTouch::TouchEndedAsync() {
    co_await FiberHelper::DelaySmart(kNormalFaceAfterMs, _owner.destroyCancellationToken());
    if (!_owner.isDestroyed()) _hooks.SetNormalFace();
}

Task<> WindowCharacterTouch::TouchBeganAsync() {
    co_await _hooks.Talk();
    if (_owner.isDestroyed()) co_return;
    // Counted after the talk completes, not at the touch: the first three only raise the counter,
    // the fourth resets it to 0 and tells the window.
    if (++_clickCounter < kTouchesToLeave) co_return;
    _clickCounter = 0;
    _hooks.raiseClickedManyTimes();
}

void WindowCharacterTouch::swipeMoving(const TouchInfo& touch) {
    if (!touch.IsSwipe || !hitListHas(touch.StartInstancesIds, _owner.transform())) return;
    _hooks.SetSmile();
    _glide.stop(); // the finger holds it, not the flight home
    if (auto* camera = Camera::main()) {
        Vec2 at = camera->screenToWorldPoint(touch.EndPosition.xy());
        // The character's position goes right under the finger, without keeping the offset at
        // which it was grabbed, and its z becomes 0.
        _owner.transform().setPosition({at.x, at.y, 0});
    }
    raiseMovedFar(touch);
}

void WindowCharacterTouch::raiseMovedFar(const TouchInfo& touch) {
    const float dx = touch.EndPosition.x - touch.StartPosition.x;
    const float dy = touch.EndPosition.y - touch.StartPosition.y;
    // One threshold for both axes, from the width.
    const float far = float(Application::screenWidth()) / 5;
    // On a screen 1000 wide the threshold is 200, and exactly 200 is not enough. A drag of (250,
    // -210) raises both {1, 0} and {0, -1}. Distances count from the start of the touch, so each
    // further move beyond the threshold raises them again.
    if (dx > far) _hooks.raiseMovedFar({1, 0});
    if (dx < -far) _hooks.raiseMovedFar({-1, 0});
    if (dy > far) _hooks.raiseMovedFar({0, 1});
    if (dy < -far) _hooks.raiseMovedFar({0, -1});
}

} // namespace wm
