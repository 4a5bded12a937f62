#include "shell/rating/in_app_review_controller.h"

#include "platform/scene/component_registry.h"
#include "shell/rating/in_app_review_manager.h"
#include "shell/usage/user_behavior.h"

namespace wm {

void InAppReviewController::Awake() {
    if (!UserBehavior::ShowInAppReviewOnQuit()) return;
    // The scene's own manager gives way to the one kept from an earlier scene; both share state.
    if (InAppReviewManager.alive() || wm::InAppReviewManager::Instance())
        wm::InAppReviewManager::LaunchInAppReview();
}

WM_REGISTER_COMPONENT(InAppReviewController, [](auto& t) {
    t.field("InAppReviewManager", &InAppReviewController::InAppReviewManager);
})

} // namespace wm
