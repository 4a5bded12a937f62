#pragma once
// Touches, the pointer (mouse) and keys as the game reads them in a frame. The app feeds SDL
// events in, tests call the same feed methods; either way the events take effect at the input
// phase of the next frame, so a whole frame sees one consistent state.
// Positions are in pixels with the origin at the bottom-left of the screen.

#include "platform/core/math.h"

#include <set>
#include <vector>

namespace wm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;      // pixels, origin bottom-left
    Vec2 deltaPosition; // pixels since the last frame
};

enum class Key { Escape, Space, Return, F11, Backspace, Left, Right, Up, Down, Other };

class Input {
public:
    // Read by game code.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    bool pointerPressed() const { return pointerPressed_; } // went down this frame
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerReleased() const { return pointerReleased_; } // went up this frame
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool keyDown(Key k) const { return keysDown_.count(k) > 0; } // pressed this frame
    bool keyHeld(Key k) const { return keysHeld_.count(k) > 0; }
    bool keyUp(Key k) const { return keysUp_.count(k) > 0; }

    // Fed by the app and by tests.
    void touchDown(int finger, Vec2 px);
    void touchMove(int finger, Vec2 px);
    void touchUp(int finger, Vec2 px);
    void touchCancel(int finger);
    void pointerDown(Vec2 px);
    void pointerMove(Vec2 px);
    void pointerUp(Vec2 px);
    void keyPress(Key k);
    void keyRelease(Key k);
    // Lifts every finger and the pointer (window lost focus, scene replaced in tests).
    void releaseAll();
    // While blocked (something covers the whole game) fingers held are cancelled, the pointer
    // lets go without a click, and new touches, clicks and keys are dropped.
    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

    // The input phase of the frame.
    void beginFrame();
    std::size_t queuedEventCount() const { return queue_.size(); }

private:
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        PointerDown,
        PointerMove,
        PointerUp,
        KeyPress,
        KeyRelease
    };
    struct Event {
        Kind kind;
        int finger = 0;
        Vec2 position;
        Key key = Key::Other;
    };
    bool apply(const Event& e, std::set<int>& begunThisFrame);
    Touch* findTouch(int finger);

    std::vector<Event> queue_;
    std::vector<Touch> touches_;
    Vec2 pointerPosition_;
    bool pointerPressed_ = false, pointerHeld_ = false, pointerReleased_ = false;
    std::set<Key> keysDown_, keysHeld_, keysUp_;
    bool blocked_ = false;
};

} // namespace wm
