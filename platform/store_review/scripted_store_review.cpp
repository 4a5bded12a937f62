/*
 * Parks each completion callback until the test releases it, oldest first. Requests and launches
 * wait in separate lists, while their calls are recorded in one, so the order between both kinds
 * stays visible.
 */
#include "platform/store_review/scripted_store_review.h"

namespace wm {

void ScriptedStoreReview::requestReviewFlow(RequestDone done) {
    calls_.push_back("request");
    requests_.push_back(std::move(done));
}

void ScriptedStoreReview::launchReviewFlow(const std::optional<StoreReviewInfo>& info,
                                           LaunchDone done) {
    calls_.push_back(info ? "launch" : "launch without info");
    launches_.push_back(std::move(done));
}

bool ScriptedStoreReview::completeRequest(StoreReviewCode code) {
    if (requests_.empty()) return false;
    // Taken off the list before it runs, so a callback that requests again appends to a consistent
    // list.
    auto done = std::move(requests_.front());
    requests_.erase(requests_.begin());
    std::optional<StoreReviewInfo> info;
    // Only successes are numbered: NoError, Failed, NoError hands out "review-1", nothing,
    // "review-2".
    if (code == StoreReviewCode::NoError)
        info = StoreReviewInfo{"review-" + std::to_string(++issued_)};
    if (done) done(code, info);
    return true;
}

bool ScriptedStoreReview::completeLaunch(StoreReviewCode code) {
    if (launches_.empty()) return false;
    auto done = std::move(launches_.front());
    launches_.erase(launches_.begin());
    if (done) done(code);
    return true;
}

} // namespace wm
