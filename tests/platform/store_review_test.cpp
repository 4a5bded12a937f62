// The store-review seam: the desktop has no store and says so at once; the scripted client
// completes when a test tells it to; an installed factory decides which client the game gets.

#include "platform/store_review/scripted_store_review.h"
#include "platform/store_review/store_review.h"
#include "platform/store_review/unavailable_store_review.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

TEST(StoreReviewTest, TheDesktopAnswersNotAvailableAtOnce) {
    StoreReview::installFactory({});
    auto client = StoreReview::create();
    std::optional<StoreReviewCode> requested, launched;
    client->requestReviewFlow([&](StoreReviewCode c, std::optional<StoreReviewInfo> info) {
        requested = c;
        EXPECT_FALSE(info);
    });
    client->launchReviewFlow(std::nullopt, [&](StoreReviewCode c) { launched = c; });
    EXPECT_EQ(requested, StoreReviewCode::NotAvailable);
    EXPECT_EQ(launched, StoreReviewCode::NotAvailable);
    EXPECT_STREQ(storeReviewCodeName(StoreReviewCode::NotAvailable), "NotAvailable");
}

TEST(StoreReviewTest, TheScriptedClientCompletesWhenTold) {
    auto scripted = std::make_shared<ScriptedStoreReview>();
    StoreReview::installFactory([scripted] { return scripted; });
    auto client = StoreReview::create();
    std::optional<StoreReviewInfo> got;
    int completions = 0;
    client->requestReviewFlow([&](StoreReviewCode c, std::optional<StoreReviewInfo> info) {
        ++completions;
        EXPECT_EQ(c, StoreReviewCode::NoError);
        got = info;
    });
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(scripted->completeRequest(StoreReviewCode::NoError));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(got);
    EXPECT_FALSE(scripted->completeRequest(StoreReviewCode::NoError)) << "nothing waits";
    StoreReview::installFactory({});
}

} // namespace
} // namespace wm
