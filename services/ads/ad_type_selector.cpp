/*
 * Turns the GlobalSettings::UseNimbusAds switch into a network, reading it afresh on each call.
 */
#include "services/ads/ad_type_selector.h"

#include "core/settings/global_settings.h"

namespace wm {

AdManagerEnum AdTypeSelector::SelectAdType() {
    return GlobalSettings::UseNimbusAds ? AdManagerEnum::NimbusAds : AdManagerEnum::Admob;
}

} // namespace wm
