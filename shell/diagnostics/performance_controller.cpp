#include "shell/diagnostics/performance_controller.h"

#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_text.h"

#include <cmath>

namespace wm {

// Real frames are counted, so a paused game (time scale 0) still shows its frame rate.
void PerformanceController::Update() {
    double now = Runtime::current().clock().realtime();
    if (_lastRealtime) _deltaTime += (float(now - *_lastRealtime) - _deltaTime) * 0.1f;
    _lastRealtime = now;
    if (auto text = FpsText.lock()) text->text = std::to_string(Fps());
}

// The smoothed time creeps up on the frame time from below and ends a rounding error short
// of it: without the allowance a steady 60 frames would read 61.
int PerformanceController::Fps() const {
    if (!(_deltaTime > 0)) return 0;
    constexpr float kRoundingAllowance = 0.01f; // frames per second
    return int(std::ceil(1.0f / _deltaTime - kRoundingAllowance));
}

WM_REGISTER_COMPONENT(PerformanceController,
                      [](auto& t) { t.field("FpsText", &PerformanceController::FpsText); })

} // namespace wm
