#pragma once
// The desktop's store-review client: there is no store, every call completes at once with
// NotAvailable.

#include "platform/store_review/store_review.h"

namespace wm {

class UnavailableStoreReview final : public StoreReview {
public:
    void requestReviewFlow(RequestDone done) override;
    void launchReviewFlow(const std::optional<StoreReviewInfo>& info, LaunchDone done) override;
};

} // namespace wm
