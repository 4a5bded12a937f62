#pragma once
// The press-twice rule of the button that leaves a game scene: the first press opens a window
// of one second and shows the half indicator, a second press inside it shows the full one.
// Without both indicators in the scene the window never closes.

#include "platform/objects/game_object.h"

namespace wm {

class DoubleClickWindow {
public:
    static constexpr float kWindowSeconds = 1;
    static constexpr const char* kHalfIndicator = "buttonCircle50";
    static constexpr const char* kFullIndicator = "buttonCircle100";

    // Looks up the active indicators of the scene (they are hidden from the first frame on).
    void findIndicators();
    bool hasIndicators() const { return _buttonCircle50.alive() && _buttonCircle100.alive(); }

    // A press; returns the presses counted in the window, this one included.
    int press() { return ++_clickCounter; }
    int presses() const { return _clickCounter; }
    float timeLeft() const { return _needDoubleCLickTimerInterval; }

    // Once a frame, while the window may run (indicators found, child lock off).
    void tick(float frameSeconds);
    // While the child lock is on the window stands still and shows nothing.
    void hideIndicators() const;

private:
    void showIndicators() const;

    int _clickCounter = 0;
    float _needDoubleCLickTimerInterval = kWindowSeconds; // seconds left in the window
    Ref<GameObject> _buttonCircle50;
    Ref<GameObject> _buttonCircle100;
};

} // namespace wm
