/*
 * Keeps the process-wide client factory and names the result codes. create() asks the factory anew
 * on each call and falls back to UnavailableStoreReview when none is installed or it returns null,
 * so its result is never null.
 */
#include "platform/store_review/store_review.h"

#include "platform/store_review/unavailable_store_review.h"

namespace wm {

namespace {
StoreReview::Factory& factory() {
    static StoreReview::Factory f;
    return f;
}
} // namespace

const char* storeReviewCodeName(StoreReviewCode code) {
    switch (code) {
    case StoreReviewCode::NoError:
        return "NoError";
    case StoreReviewCode::NotAvailable:
        return "NotAvailable";
    case StoreReviewCode::Failed:
        return "Failed";
    }
    // Reached only by a value outside the enumerators.
    return "Failed";
}

std::shared_ptr<StoreReview> StoreReview::create() {
    if (auto& f = factory()) {
        if (auto client = f()) return client;
    }
    return std::make_shared<UnavailableStoreReview>();
}

void StoreReview::installFactory(Factory f) {
    factory() = std::move(f);
}

} // namespace wm
