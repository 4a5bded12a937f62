#pragma once
// The bridge to the store's review prompt. The review information is prepared ahead of time
// (and renewed every two minutes), so the prompt can be launched at once when the rules allow
// it. One instance lives across scene loads; its state is class-wide.

#include "platform/objects/component.h"
#include "platform/store_review/store_review.h"

#include <chrono>
#include <memory>
#include <optional>

namespace wm {

class InAppReviewManager : public Component {
public:
    static constexpr std::chrono::minutes kRenewAfter{2};

    static void RequestInAppReview();
    static void LaunchInAppReview();

    static InAppReviewManager* Instance();
    static bool IsPrepared() { return _initDate.has_value(); }
    static bool UpdateRequested() { return _updateRequested; }
    // A new run (tests).
    static void ResetRunState();

protected:
    void Awake() override;
    void Update() override;

private:
    static void onPrepared(StoreReviewCode code, std::optional<StoreReviewInfo> info);
    static void onLaunched(StoreReviewCode code, bool hadInfo);

    static inline std::shared_ptr<StoreReview> _reviewManager;
    static inline std::optional<StoreReviewInfo> _playReviewInfo;
    static inline std::optional<std::chrono::system_clock::time_point> _initDate;
    static inline Ref<InAppReviewManager> instance;
    static inline bool _updateRequested = false;
};

} // namespace wm
