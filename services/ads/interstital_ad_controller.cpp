/*
 * Publishes at most one interstitial request per start of the scene selector; the service
 * subscribed for the selected network then applies its own conditions for showing.
 */
#include "services/ads/interstital_ad_controller.h"

#include "core/settings/global_settings.h"
#include "platform/scene/component_registry.h"
#include "services/ads/ad_type_selector.h"
#include "shell/navigation/game_manager.h"

namespace wm {

void InterstitalAdController::Start() {
    if (GameManager::CurrentSceneName() != GameManager::kSceneSelector) return;
    const auto& previous = GameManager::PrevSceneName();
    // An empty name, with no previous scene recorded, is treated like the menu.
    if (previous.empty() || previous == GameManager::kMenu) return;
    if (!GlobalSettings::InterstitialShowAdOnSceneSelector) return;
    _eventAggregator.PublishEvent(Events::ShowInterstitialAd(AdTypeSelector::SelectAdType()));
}

WM_REGISTER_COMPONENT_NO_FIELDS(InterstitalAdController)

} // namespace wm
