#pragma once
// A frames-per-second counter from the real time between frames, smoothed over about ten
// frames.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <optional>

namespace wm {

class UiText;

class PerformanceController : public Component {
public:
    Ref<UiText> FpsText;

    float SmoothedFrameTime() const { return _deltaTime; } // seconds
    // What the counter shows: frames per second rounded up; 0 before the first frame.
    int Fps() const;

protected:
    void Update() override;

private:
    float _deltaTime = 0; // seconds
    std::optional<double> _lastRealtime;
};

} // namespace wm
