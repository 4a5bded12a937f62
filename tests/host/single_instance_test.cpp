// One copy of the game per user: later launches reach the first copy and stop.

#include "platform/host/single_instance.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace wm::test {
namespace {

std::string uniqueName(const char* what) {
    // The process id keeps the name apart from a running game and from test programs run in
    // parallel, and `what` keeps the tests of one process apart.
    return "wobbly-meadow-test-" + std::to_string(::getpid()) + "-" + what;
}

TEST(SingleInstance, TheFirstCopyClaimsAndALaterLaunchAsksItToComeForward) {
    SingleInstance first(uniqueName("raise"));
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    EXPECT_FALSE(first.raiseRequested()) << "nobody asked yet";

    SingleInstance second(uniqueName("raise"));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Another);
    // Reading the request also clears it, so the same launch is not reported again by the next
    // call.
    EXPECT_TRUE(first.raiseRequested());
    EXPECT_FALSE(first.raiseRequested()) << "one launch, one raise";
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheFirstCopyHasGone) {
    {
        SingleInstance first(uniqueName("gone"));
        // `first` is destroyed at the end of this block, which has to free the name before `next`
        // claims it.
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    }
    SingleInstance next(uniqueName("gone"));
    EXPECT_EQ(next.claim(), SingleInstance::Claim::First) << "nothing stale is left behind";
}

TEST(SingleInstance, CopiesOfOtherNamesDoNotSeeEachOther) {
    SingleInstance a(uniqueName("a"));
    SingleInstance b(uniqueName("b"));
    EXPECT_EQ(a.claim(), SingleInstance::Claim::First);
    EXPECT_EQ(b.claim(), SingleInstance::Claim::First);
    EXPECT_FALSE(a.raiseRequested());
}

} // namespace
} // namespace wm::test
