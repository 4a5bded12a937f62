#include "platform/tween/tween_system.h"

#include "platform/tween/tween_state.h"

#include <algorithm>

namespace wm {

WM_RUNTIME_MODULE(TweenSystem, 310)

TweenSystem::~TweenSystem() {
    // Whoever still waits is resumed by the scheduler as it shuts down.
    for (auto& t : tweens_)
        t->abandon();
}

TweenSystem* TweenSystem::current() {
    auto* r = Runtime::tryCurrent();
    return r ? r->system<TweenSystem>() : nullptr;
}

void TweenSystem::add(std::shared_ptr<TweenState> tween) {
    if (!tween->finished()) tweens_.push_back(std::move(tween));
}

int TweenSystem::killAll(const GameObject& o, bool complete) {
    int killed = 0;
    // By index: a completion call-back may start new tweens.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto t = tweens_[i];
        if (t->finished() || !t->ownedBy(o)) continue;
        t->kill(complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::animate(float dt) {
    double now = runtime_.clock().realtime();
    float realDt = float(now - lastRealtime_);
    lastRealtime_ = now;
    // Tweens started during the pass (by call-backs) begin next frame.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto t = tweens_[i]; // a call-back may grow the list
        t->advance(t->unscaledTime ? realDt : dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->finished(); });
}

std::size_t TweenSystem::activeCount() const {
    return std::size_t(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished(); }));
}

} // namespace wm
