#pragma once
// Turns each finger and the mouse pointer into presses, clicks and drags of UI elements. A
// press goes to the nearest button or toggle above the element hit; releasing over that same
// one clicks it. Moving further than the drag threshold inside a scroll view drags it instead,
// and the press is dropped, so a scroll never clicks what it started on.

#include "platform/core/math.h"

#include <map>
#include <memory>
#include <set>

namespace wm {

class Input;
class UiSelectable;
class UiScrollView;
class UiSystem;

class UiPointerDispatcher {
public:
    static constexpr int kMouseId = -1;         // the pointer's id; fingers keep the platform's ids
    static constexpr float kDragThreshold = 12; // reference pixels

    explicit UiPointerDispatcher(UiSystem& ui) : ui_(ui) {}

    // One frame of input; `dt` is the frame's game seconds.
    void update(const Input& input, float dt);
    // This pointer went down over UI and is still down, or was released this frame.
    bool isCaptured(int pointerId) const {
        return pointers_.count(pointerId) > 0 || endedThisFrame_.count(pointerId) > 0;
    }

private:
    struct Pointer {
        Vec2 start, last; // pixels
        std::weak_ptr<UiSelectable> pressed;
        std::weak_ptr<UiScrollView> scroll;
        bool dragging = false;
    };
    void down(int id, Vec2 px);
    void move(int id, Vec2 px, float dt);
    void up(int id, Vec2 px);
    void cancel(int id);
    bool startsDrag(const Pointer& p, Vec2 px) const;
    UiSelectable* selectableAt(Vec2 px) const;

    UiSystem& ui_;
    std::map<int, Pointer> pointers_;
    std::set<int> endedThisFrame_;
};

} // namespace wm
