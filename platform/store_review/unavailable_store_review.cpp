/*
 * Answers inside the call itself, so the callback has already run when the request or launch
 * returns; an empty callback is skipped.
 */
#include "platform/store_review/unavailable_store_review.h"

namespace wm {

void UnavailableStoreReview::requestReviewFlow(RequestDone done) {
    if (done) done(StoreReviewCode::NotAvailable, std::nullopt);
}

void UnavailableStoreReview::launchReviewFlow(const std::optional<StoreReviewInfo>&,
                                              LaunchDone done) {
    if (done) done(StoreReviewCode::NotAvailable);
}

} // namespace wm
