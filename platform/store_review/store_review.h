#pragma once
// The store's own review prompt, behind a small interface: first request a review flow, which
// completes with review information or an error code, then launch the flow with that
// information. Completions come back on the main thread. The desktop has no store: its client
// answers NotAvailable at once. Tests install a scriptable client.

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wm {

enum class StoreReviewCode { NoError, NotAvailable, Failed };

// "NoError", "NotAvailable", "Failed".
const char* storeReviewCodeName(StoreReviewCode code);

struct StoreReviewInfo {
    std::string token; // opaque to the game
};

class StoreReview {
public:
    using RequestDone = std::function<void(StoreReviewCode, std::optional<StoreReviewInfo>)>;
    using LaunchDone = std::function<void(StoreReviewCode)>;

    virtual ~StoreReview() = default;
    virtual void requestReviewFlow(RequestDone done) = 0;
    virtual void launchReviewFlow(const std::optional<StoreReviewInfo>& info, LaunchDone done) = 0;

    // A new client from the installed factory (the desktop's by default).
    static std::shared_ptr<StoreReview> create();
    using Factory = std::function<std::shared_ptr<StoreReview>()>;
    // An empty factory puts the desktop's back.
    static void installFactory(Factory factory);
};

} // namespace wm
