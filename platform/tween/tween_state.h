#pragma once
// One running tween: its settings, where it is, and who waits for it. Owned by the tween system
// while it runs and by every Tween handle; it ends (without its completion call-back) when its
// object is destroyed.

#include "platform/tasks/cancellation.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_channel.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace wm {

class GameObject;

class TweenState : public std::enable_shared_from_this<TweenState> {
public:
    // A tween on `owner` towards `target` (the change itself when relative) over `duration`
    // seconds. It ends at once when the owner is destroyed already.
    static std::shared_ptr<TweenState> create(GameObject& owner, TweenChannel channel,
                                              TweenValues target, float duration);
    ~TweenState();
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Settings; they take effect when the tween starts, after its delay.
    Ease ease = Ease::OutQuad;
    float amplitude = kDefaultEaseAmplitude;
    float period = kDefaultEasePeriod;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool unscaledTime = false;
    std::function<void()> onComplete;
    void setDelay(float seconds) { delay_ = seconds; }

    // Seconds of this frame (game or wall-clock time, as the tween asks).
    void advance(float dt);
    // Ends the tween; with `complete` it jumps to its end value and calls onComplete.
    void kill(bool complete);
    // Ends it without a value change and without the call-back (its object is gone).
    void abandon() { finish(false); }

    bool finished() const { return finished_; }
    bool completed() const { return completed_; }
    bool ownedBy(const GameObject& o) const;
    // Resumed from the scheduler once the tween has ended.
    void addWaiter(std::coroutine_handle<> h) { waiters_.push_back(h); }

private:
    TweenState(GameObject& owner, TweenChannel channel, TweenValues target, float duration);
    void watchOwner();
    std::shared_ptr<GameObject> liveOwner() const;
    void start(GameObject& o);
    void applyAt(GameObject& o, int loop, float progress);
    bool runLoops(GameObject& o);
    int lastLoop() const { return loops < 0 ? loop_ : loops - 1; }
    void finish(bool completed);

    std::weak_ptr<GameObject> owner_;
    const GameObject* ownerAddress_ = nullptr; // identity only, never dereferenced
    CancellationToken ownerToken_;
    int registration_ = 0;
    TweenChannel channel_;
    TweenValues target_, from_{}, to_{};
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    int loop_ = 0;
    bool started_ = false, finished_ = false, completed_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace wm
