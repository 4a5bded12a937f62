#pragma once
// A store-review client for tests: requests and launches wait until the test completes them
// with the code it chooses, and every call is recorded.

#include "platform/store_review/store_review.h"

#include <string>
#include <vector>

namespace wm {

class ScriptedStoreReview final : public StoreReview {
public:
    void requestReviewFlow(RequestDone done) override;
    void launchReviewFlow(const std::optional<StoreReviewInfo>& info, LaunchDone done) override;

    // Completes the oldest waiting request; NoError hands out review information.
    bool completeRequest(StoreReviewCode code);
    // Completes the oldest waiting launch.
    bool completeLaunch(StoreReviewCode code);

    int pendingRequests() const { return int(requests_.size()); }
    int pendingLaunches() const { return int(launches_.size()); }
    // "request", "launch" (with information) or "launch without info", in order.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::vector<RequestDone> requests_;
    std::vector<LaunchDone> launches_;
    std::vector<std::string> calls_;
    int issued_ = 0;
};

} // namespace wm
