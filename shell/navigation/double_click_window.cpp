/*
 * Presses only raise a counter; tick runs the clock, clears the count when time is up, then
 * redraws both indicators from the count.
 */
#include "shell/navigation/double_click_window.h"

namespace wm {

void DoubleClickWindow::findIndicators() {
    _buttonCircle50 = GameObject::find(kHalfIndicator);
    _buttonCircle100 = GameObject::find(kFullIndicator);
}

void DoubleClickWindow::tick(float frameSeconds) {
    // Time runs only after a first press. With frames of 0.25 s, four ticks bring it to 0 and the
    // fifth, at -0.25, resets it.
    if (_clickCounter > 0) _needDoubleCLickTimerInterval -= frameSeconds;
    if (_needDoubleCLickTimerInterval < 0) {
        _clickCounter = 0;
        _needDoubleCLickTimerInterval = kWindowSeconds;
    }
    showIndicators();
}

void DoubleClickWindow::hideIndicators() const {
    if (auto half = _buttonCircle50.lock()) half->setActive(false);
    if (auto full = _buttonCircle100.lock()) full->setActive(false);
}

void DoubleClickWindow::showIndicators() const {
    auto half = _buttonCircle50.lock(), full = _buttonCircle100.lock();
    if (half) half->setActive(_clickCounter == 1);
    if (full) full->setActive(_clickCounter == 2);
}

} // namespace wm
