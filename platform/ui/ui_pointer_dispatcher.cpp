/*
 * Keeps one record for each pointer that went down on UI and carries it through moves to a release
 * or cancel. The record may hold both a pressed element and a scroll view, and passing the drag
 * threshold settles the gesture in favour of the scroll view. It refers to them weakly, so
 * elements destroyed during the gesture are skipped. Having a record is also what makes a pointer
 * captured.
 */
#include "platform/ui/ui_pointer_dispatcher.h"

#include "platform/input/input.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_scroll_view.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_system.h"

namespace wm {

namespace {

// The nearest enabled T on the object or above it, within its canvas.
template <class T>
T* nearestAbove(GameObject* o) {
    for (; o; o = o->parent()) {
        // Looks for T before stopping at a canvas, so a T on the canvas's own object still counts.
        if (auto* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

template <class T>
std::weak_ptr<T> weakOf(T* t) {
    if (!t) return {};
    return std::static_pointer_cast<T>(t->weak_from_this().lock());
}

float canvasScaleOf(const Component& c) {
    auto* canvas = c.gameObject().getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

} // namespace

void UiPointerDispatcher::update(const Input& input, float dt) {
    // Cleared at the start, so a pointer released in this update still counts as captured until
    // the next one.
    endedThisFrame_.clear();
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
        case TouchPhase::Began:
            down(t.fingerId, t.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            move(t.fingerId, t.position, dt);
            break;
        case TouchPhase::Ended:
            up(t.fingerId, t.position);
            break;
        case TouchPhase::Canceled:
            cancel(t.fingerId);
            break;
        }
    }
    if (input.pointerPressed())
        down(kMouseId, input.pointerPosition());
    else if (input.pointerHeld())
        move(kMouseId, input.pointerPosition(), dt);
    // Not part of the chain above: a press and release within one frame must run both down() and
    // up() to click.
    if (input.pointerReleased()) up(kMouseId, input.pointerPosition());
}

UiSelectable* UiPointerDispatcher::selectableAt(Vec2 px) const {
    return nearestAbove<UiSelectable>(ui_.raycast(px).object);
}

void UiPointerDispatcher::down(int id, Vec2 px) {
    if (pointers_.count(id)) cancel(id); // its release was lost
    auto hit = ui_.raycast(px);
    // A press that misses the UI leaves no record, so its later moves and release are ignored,
    // even over a button.
    if (!hit) return;
    Pointer p;
    p.start = p.last = px;
    if (auto* s = nearestAbove<UiSelectable>(hit.object)) {
        s->setPressed(true);
        p.pressed = weakOf(s);
    }
    if (auto* sv = nearestAbove<UiScrollView>(hit.object)) {
        sv->stopMovement(); // a finger on a gliding list holds it
        p.scroll = weakOf(sv);
    }
    pointers_[id] = p;
}

bool UiPointerDispatcher::startsDrag(const Pointer& p, Vec2 px) const {
    auto sv = p.scroll.lock();
    // The threshold is in reference pixels: at canvas scale 2, the pointer must travel more than
    // 24 pixels.
    return sv && Vec2::distance(px, p.start) > kDragThreshold * canvasScaleOf(*sv);
}

void UiPointerDispatcher::move(int id, Vec2 px, float dt) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer& p = it->second;
    Vec2 delta = px - p.last;
    p.last = px;
    if (!p.dragging && startsDrag(p, px)) {
        p.dragging = true;
        if (auto s = p.pressed.lock()) s->setPressed(false);
        p.pressed.reset();
        p.scroll.lock()->beginDrag();
        // Counts from the start, not the last position: after moves to 8 and then 14 pixels at
        // scale 1, the first drag is 14, not 6.
        delta = px - p.start; // the content catches up with the finger
    }
    if (auto sv = p.scroll.lock(); sv && p.dragging) {
        sv->drag(delta / canvasScaleOf(*sv), dt);
    } else if (auto s = p.pressed.lock()) {
        // Sliding off the element lifts its pressed state, and sliding back restores it.
        s->setPressed(selectableAt(px) == s.get());
    }
}

void UiPointerDispatcher::up(int id, Vec2 px) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    // Erased before the callbacks below, as a click can run arbitrary listeners; the local copy
    // serves the rest.
    pointers_.erase(it);
    endedThisFrame_.insert(id);
    if (auto sv = p.scroll.lock(); sv && p.dragging) sv->endDrag();
    auto s = p.pressed.lock();
    if (!s || p.dragging) return;
    s->setPressed(false);
    if (selectableAt(px) == s.get()) s->click();
}

void UiPointerDispatcher::cancel(int id) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    Pointer p = it->second;
    pointers_.erase(it);
    endedThisFrame_.insert(id);
    if (auto s = p.pressed.lock()) s->setPressed(false);
    if (auto sv = p.scroll.lock(); sv && p.dragging) {
        sv->endDrag();
        // Comes after endDrag() so that a canceled drag leaves the list at rest.
        sv->stopMovement();
    }
}

} // namespace wm
