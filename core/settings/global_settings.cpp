/*
 * Decides when ads may show and applies remotely supplied setting values. The ad configurations
 * are built together on first access, from the deployment configuration, and carry rules that read
 * the live settings when called. Remote values pass a type and range check before they are
 * assigned to the registered settings. ResetToInitialValues restores the starting state and
 * discards the built configurations, so references got from the accessors must not outlive it.
 */
#include "core/settings/global_settings.h"

#include "core/settings/access_keys.h"
#include "core/settings/deployment_config.h"
#include "core/settings/panel_visibility.h"
#include "core/settings/remote_value_limits.h"
#include "core/settings/save_to_user_pref.h"
#include "core/settings/wall_clock.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

#include <algorithm>
#include <memory>

namespace wm {
namespace {

// The configurations are built on first use, from the deployment configuration.
struct AdConfigs {
    Ads::AdmobBannerConfig banner;
    Ads::AdmobInterstitalConfig interstital;
    Ads::NimbusAdsConfig nimbus;
};

std::unique_ptr<AdConfigs>& adConfigs() {
    static std::unique_ptr<AdConfigs> configs;
    return configs;
}

std::unique_ptr<AdConfigs> buildAdConfigs() {
    // The banner and interstitial identifiers are copied, so a later DeploymentConfig::SetCurrent
    // has no effect on them until the configurations are reset and built again.
    const auto& deployment = DeploymentConfig::Current();
    auto c = std::make_unique<AdConfigs>();

    c->banner.Enabled = true;
    c->banner.AllowedScenesNames = {"SceneSelector"};
    c->banner.PositionTop = true;
    c->banner.AndroidBannerUnitId = deployment.AdmobBannerUnitId;
    c->banner.BannerSize = Ads::BannerSizeEnum::SmartBanner;
    c->banner.ShouldShowBanner = [](const std::string& sceneName) {
        // Looked up at call time, not captured, so edits to the list count at the next call.
        // Calling the rule while buildAdConfigs runs would start a second build.
        const auto& allowed = GlobalSettings::AdmobBannerConfig().AllowedScenesNames;
        return !GlobalSettings::UseNimbusAds &&
               std::find(allowed.begin(), allowed.end(), sceneName) != allowed.end();
    };

    c->interstital.Enabled = true;
    c->interstital.AndroidInterstitalUnitId = deployment.AdmobInterstitialUnitId;
    c->interstital.ShouldShowInterstital = [] {
        return GlobalSettings::DefaultShowInterstitalRule();
    };

    c->nimbus.Enabled = deployment.NimbusEnabled;
    c->nimbus.BannerPositionTop = true;
    c->nimbus.GameId = deployment.NimbusGameId;
    c->nimbus.ShouldShowInterstital = [] { return GlobalSettings::DefaultShowInterstitalRule(); };
    c->nimbus.ShouldShowBanner = [](const std::string& sceneName) {
        return GlobalSettings::DefaultShowBannerRule(sceneName, false);
    };
    return c;
}

AdConfigs& ads() {
    if (!adConfigs()) adConfigs() = buildAdConfigs();
    return *adConfigs();
}

} // namespace

Ads::AdmobBannerConfig& GlobalSettings::AdmobBannerConfig() {
    return ads().banner;
}
Ads::AdmobInterstitalConfig& GlobalSettings::AdmobInterstitalConfig() {
    return ads().interstital;
}
Ads::NimbusAdsConfig& GlobalSettings::NimbusAdsConfig() {
    return ads().nimbus;
}

bool GlobalSettings::DefaultShowInterstitalRule() {
    // The run count must reach the threshold: with 3, counts 0 to 2 refuse and 3 passes. With no
    // last show date, that is the only condition.
    if (RunCntValue < InterstitialShowAfterRunCnt) return false;
    if (InterstitialLastShowDate) {
        // Seconds as a double keep the fraction: with a frequency of 60, 59.9 refuses and 60
        // passes.
        std::chrono::duration<double> elapsed = WallClock::Now() - *InterstitialLastShowDate;
        if (elapsed.count() < double(InterstitalShowFrequencyInSec)) return false;
    }
    return true;
}

bool GlobalSettings::DefaultShowBannerRule(const std::string& sceneName, bool isAdmob) {
    if (isAdmob && !BannerAdmobEnable) return false;
    bool nimbusSelected = UseNimbusAds;
    // Equal flags mean the asker isn't the chosen network: isAdmob and UseNimbusAds both true, or
    // both false.
    if (isAdmob == nimbusSelected) return false; // the other network is in use
    // Both networks share this scene list. Outside its scenes a banner needs a visible panel whose
    // own switch is on.
    const auto& allowed = AdmobBannerConfig().AllowedScenesNames;
    if (std::find(allowed.begin(), allowed.end(), sceneName) != allowed.end()) return true;
    return (BannerAdOnClosePanel && PanelVisibility::IsQuitScreenVisible) ||
           (BannerAdOnUnlockPanel && PanelVisibility::IsUnlockedPanelVisible);
}

namespace {

// The value as the setting's type and within its range; the reason for the log when not.
bool acceptable(const SaveToUserPref::Entry& entry, std::string_view text, std::string& why) {
    // Bool targets take only true or false; any other target is read as a 32-bit whole number.
    if (std::holds_alternative<bool*>(entry.target)) {
        if (AccessKeys::ParseBool(text)) return true;
        why = "not true or false";
        return false;
    }
    auto number = AccessKeys::ParseInt(text);
    if (!number) {
        why = "not a whole number";
        return false;
    }
    // A name without a listed range passes on being a whole number alone; the limits themselves
    // are allowed values.
    auto range = RemoteValueLimits::For(entry.name);
    if (range && (*number < range->min || *number > range->max)) {
        why = fmt::format("outside {}..{}", range->min, range->max);
        return false;
    }
    return true;
}

} // namespace

bool GlobalSettings::SetRemoteConfigValues(const std::map<std::string, std::string>& remoteValues) {
    bool anyChanged = false;
    // The registry drives the loop, so unknown remote names are ignored, and its order decides
    // which settings are already assigned when a bad value stops the run.
    for (auto& entry : SaveToUserPref::All()) {
        auto it = remoteValues.find(entry.name);
        if (it == remoteValues.end()) continue;
        std::string why;
        if (!acceptable(entry, it->second, why)) {
            Log::warning(
                "Remote config: {} is '{}', {}; it and the keys after it keep their values",
                entry.name, std::string_view(it->second).substr(0, 40), why);
            return false;
        }
        bool changed = false;
        entry.Assign(it->second, changed);
        anyChanged = anyChanged || changed;
    }
    return anyChanged;
}

void GlobalSettings::ResetToInitialValues() {
    RunCntValue = 0;
    SoundOn = MusicOn = VoiceoverOn = false;
    CurrentLanguage.reset();
    FirstRun = false;
    IsLockActive = false;
    FirstRunDate.reset();
    talkResourcePath_ = "Talks";
    // The next accessor call builds them afresh from whatever deployment configuration is then
    // current.
    adConfigs().reset();
    for (auto& entry : SaveToUserPref::All()) {
        bool changed = false;
        // The text has to match the target's type; changed is only there because Assign asks for
        // it.
        entry.Assign(std::holds_alternative<bool*>(entry.target) ? "False" : "0", changed);
    }
    InterstitialLastShowDate.reset();
}

WM_PROCESS_STATE_RESET(GlobalSettings, [] { GlobalSettings::ResetToInitialValues(); })

} // namespace wm
