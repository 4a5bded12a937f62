/*
 * Collects input events in queue_ and turns them into per-frame state for the game. The feed
 * methods only append; beginFrame() clears what lasted for one frame, then runs the queue through
 * apply(), which either uses an event or asks for it to wait. Waiting events become the new queue.
 * setBlocked() is the exception: when blocking starts, it empties the queue and lets go of pointer
 * and keys at once.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace wm {

void Input::touchDown(int f, Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::TouchDown, f, p});
}
void Input::touchMove(int f, Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::TouchMove, f, p});
}
void Input::touchUp(int f, Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::TouchUp, f, p});
}
// Ignores blocked_, because setBlocked() sets the flag before it queues its cancels; a check here
// would drop them.
void Input::touchCancel(int f) {
    queue_.push_back({Kind::TouchCancel, f, {}});
}
void Input::pointerDown(Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::PointerDown, 0, p});
}
void Input::pointerMove(Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::PointerMove, 0, p});
}
void Input::pointerUp(Vec2 p) {
    if (!blocked_) queue_.push_back({Kind::PointerUp, 0, p});
}
void Input::keyPress(Key k) {
    if (!blocked_) queue_.push_back({Kind::KeyPress, 0, {}, k});
}
void Input::keyRelease(Key k) {
    queue_.push_back({Kind::KeyRelease, 0, {}, k});
}

void Input::setBlocked(bool blocked) {
    if (blocked == blocked_) return;
    blocked_ = blocked;
    if (!blocked) return;
    // Cleared before the cancels are queued, which would otherwise be lost with the rest.
    queue_.clear();
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            touchCancel(t.fingerId);
    pointerHeld_ = false; // let go without a click
    keysHeld_.clear();
}

// Queues the releases, so the state changes at the next beginFrame(). Unlike in setBlocked(), the
// pointer ends with an ordinary release at its last position.
void Input::releaseAll() {
    for (auto& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            touchCancel(t.fingerId);
    if (pointerHeld_) pointerUp(pointerPosition_);
}

Touch* Input::findTouch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

void Input::beginFrame() {
    // Fingers that ended last frame are gone; the rest start as stationary.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    pointerPressed_ = pointerReleased_ = false;
    keysDown_.clear();
    keysUp_.clear();

    // An up that follows a down in the same frame waits for the next frame, so every touch
    // and click is seen at least once as begun and once as ended.
    std::set<int> begun;
    std::vector<Event> later;
    bool deferRest = false;
    // A new finger's down and up in one queue: this frame applies the down, the next the up, and
    // whatever stands behind the up waits with it.
    for (auto& e : queue_) {
        if (deferRest || !apply(e, begun)) {
            later.push_back(e);
            deferRest = true; // keep the order of what follows
        }
    }
    queue_ = std::move(later);
}

// Returns false when the event has to wait; true also covers events that are dropped, such as an
// up for an unknown finger.
bool Input::apply(const Event& e, std::set<int>& begun) {
    switch (e.kind) {
    case Kind::TouchDown: {
        if (auto* t = findTouch(e.finger)) {
            if (begun.count(e.finger)) return false;
            t->phase = TouchPhase::Began; // a lost up: restart the finger
            t->position = e.position;
            return true;
        }
        touches_.push_back({e.finger, TouchPhase::Began, e.position, {}});
        begun.insert(e.finger);
        return true;
    }
    case Kind::TouchMove: {
        auto* t = findTouch(e.finger);
        if (!t) return true; // a move without a down is dropped
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        // Several moves in a frame add up: from x 10 to 14 and on to 20 gives 4 + 6 = 10.
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
        // A finger that began this frame stays Began, so the game does not miss its start.
        if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        return true;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        auto* t = findTouch(e.finger);
        if (!t) return true;
        if (begun.count(e.finger) || t->phase == TouchPhase::Ended) return false;
        if (e.kind == Kind::TouchUp) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        t->phase = e.kind == Kind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        return true;
    }
    case Kind::PointerDown:
        if (pointerReleased_) return false;
        pointerPressed_ = true;
        pointerHeld_ = true;
        pointerPosition_ = e.position;
        return true;
    case Kind::PointerMove:
        if (pointerReleased_) return false;
        pointerPosition_ = e.position;
        return true;
    case Kind::PointerUp:
        // An up in the same frame as its down waits; one without a held pointer is dropped.
        if (pointerPressed_ || !pointerHeld_) {
            if (!pointerHeld_) return true;
            return false;
        }
        pointerHeld_ = false;
        pointerReleased_ = true;
        pointerPosition_ = e.position;
        return true;
    case Kind::KeyPress:
        if (keysUp_.count(e.key)) return false;
        // A press of a key already held is not reported as a new one.
        if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
        keysHeld_.insert(e.key);
        return true;
    case Kind::KeyRelease:
        if (keysDown_.count(e.key)) return false;
        if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
        return true;
    }
    return true;
}

} // namespace wm
