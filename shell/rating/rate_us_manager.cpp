/*
 * Moves a rating dialog between its panels by switching them on and off. Enabling the screen
 * resets it to the question, and the registered methods lead on from there or open an external
 * page. The current step is not stored: the back button reads it from whichever panel is active,
 * so each transition must hide the panel it leaves.
 */
#include "shell/rating/rate_us_manager.h"

#include "core/helpers/nimbus_helper.h"
#include "core/settings/deployment_config.h"
#include "platform/scene/component_registry.h"
#include "services/remote_config/firebase_service.h"
#include "shell/navigation/external_page.h"

namespace wm {

namespace {
// A reference that yields no object is skipped, which is what makes every panel optional.
void setActive(const Ref<GameObject>& panel, bool active) {
    if (auto p = panel.lock()) p->setActive(active);
}
bool isActive(const Ref<GameObject>& panel) {
    auto p = panel.lock();
    return p && p->activeSelf();
}
} // namespace

void RateUsManager::OnEnable() {
    ShowPanelDoYouEnjoy();
    FirebaseService::TrackEvent(GACategories::System, "Rate_Open");
}

void RateUsManager::ShowPanelDoYouEnjoy() {
    setActive(PanelYes, false);
    setActive(PanelNo, false);
    setActive(PanelDoYouEnjoy, true);
}

void RateUsManager::ShowPanelYes() {
    setActive(PanelYes, true);
    setActive(PanelDoYouEnjoy, false);
}

void RateUsManager::ShowPanelNo() {
    setActive(PanelNo, true);
    setActive(PanelDoYouEnjoy, false);
    setActive(PanelSorry, false);
}

// The reason becomes the middle of the event name: "Ads" is tracked as "Rate_Ads_Clicked".
void RateUsManager::ShowPanelSorry(const std::string& whySorry) {
    setActive(PanelSorry, true);
    setActive(PanelNo, false);
    FirebaseService::TrackEvent(GACategories::System, "Rate_" + whySorry + "_Clicked");
}

// The first active panel in this order decides. From PanelSorry, three presses lead through
// PanelNo and PanelDoYouEnjoy to the closed screen.
void RateUsManager::BackButton() {
    if (isActive(PanelDoYouEnjoy))
        closeScreen();
    else if (isActive(PanelNo))
        ShowPanelDoYouEnjoy();
    else if (isActive(PanelSorry))
        ShowPanelNo();
    else if (isActive(PanelYes))
        ShowPanelDoYouEnjoy();
}

// Back to the scene's main content under the canvas.
void RateUsManager::closeScreen() {
    // When no such object is found the screen still closes.
    if (auto* main = NimbusHelper::FindInActiveObjectByName("Main", "Canvas"))
        main->setActive(true);
    gameObject().setActive(false);
}

void RateUsManager::WriteAnEmail() {
    ExternalPage::OpenConfigured(DeploymentConfig::Current().SupportMailUrl, "support mail");
}

void RateUsManager::OpenGoogleRate() {
    ExternalPage::OpenConfigured(DeploymentConfig::Current().AppStoreDetailsPageUrl,
                                 "game's store page");
}

// The registered names are plain strings, so renaming a C++ member does not change the name it is
// reached by.
WM_REGISTER_COMPONENT(RateUsManager, [](auto& t) {
    t.field("PanelDoYouEnjoy", &RateUsManager::PanelDoYouEnjoy);
    t.field("PanelNo", &RateUsManager::PanelNo);
    t.field("PanelYes", &RateUsManager::PanelYes);
    t.field("PanelSorry", &RateUsManager::PanelSorry);
    t.method("ShowPanelDoYouEnjoy", &RateUsManager::ShowPanelDoYouEnjoy);
    t.method("ShowPanelNo", &RateUsManager::ShowPanelNo);
    t.method("ShowPanelYes", &RateUsManager::ShowPanelYes);
    t.method("ShowPanelSorry", &RateUsManager::ShowPanelSorry);
    t.method("BackButton", &RateUsManager::BackButton);
    t.method("WriteAnEmail", &RateUsManager::WriteAnEmail);
    t.method("OpenGoogleRate", &RateUsManager::OpenGoogleRate);
})

} // namespace wm
