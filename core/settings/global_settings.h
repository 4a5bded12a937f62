#pragma once
// The one shared state of the game: switches, counters, the language and the advertising rules.
// A static record read everywhere; UserPreferences fills it at start-up and stores it back.

#include "core/settings/admob_banner_config.h"
#include "core/settings/admob_interstital_config.h"
#include "core/settings/language_enum.h"
#include "core/settings/nimbus_ads_config.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace wm {

class GlobalSettings {
public:
    GlobalSettings() = delete;

    // Starts of the program, counted up to 50 and then held.
    static inline std::int32_t RunCntValue = 0;
    // Off until the stored preferences are loaded (their default is on).
    static inline bool SoundOn = false;
    static inline bool MusicOn = false;
    static inline bool VoiceoverOn = false;
    static inline std::optional<LanguageEnum> CurrentLanguage;
    // This start found no stored first-run date.
    static inline bool FirstRun = false;
    // The child lock is on.
    static inline bool IsLockActive = false;
    static inline std::optional<std::chrono::year_month_day> FirstRunDate;

    // Folder of the voice clips in the packed resources.
    static const std::string& TalkResourcePath() { return talkResourcePath_; }
    static void SetTalkResourcePath(std::string path) { talkResourcePath_ = std::move(path); }

    // Built from the deployment configuration on first use.
    static Ads::AdmobBannerConfig& AdmobBannerConfig();
    static Ads::AdmobInterstitalConfig& AdmobInterstitalConfig();
    static Ads::NimbusAdsConfig& NimbusAdsConfig();

    // Stored settings that the remote configuration may overwrite (see SaveToUserPref).
    static inline bool InterstitalShowAdOnUnlock = false;
    static inline std::int32_t InterstitalShowFrequencyInSec = 0; // seconds between interstitials
    static inline bool InterstitialShowAdOnSceneSelector = false;
    static inline std::int32_t InterstitialShowAfterRunCnt = 0;
    static inline std::int32_t ShowInAppReviewOnQuitRunCnt = 0; // 0 switches the prompt off
    static inline bool ShowForRussians = false;
    static inline bool UseNimbusAds = false;
    static inline bool BannerAdOnClosePanel = false;
    static inline bool BannerAdOnUnlockPanel = false;
    static inline bool BannerAdmobEnable = false;

    static inline std::optional<std::chrono::system_clock::time_point> InterstitialLastShowDate;

    // No interstitial before enough starts, nor sooner than the set interval after the last one.
    static bool DefaultShowInterstitalRule();
    // Whether the banner of one network may show in this scene (or over the quit or unlock panel).
    static bool DefaultShowBannerRule(const std::string& sceneName, bool isAdmob);

    // Copies remote values (key -> text, keys named after the stored settings) into the stored
    // settings in their declared order; true when any setting changed. A value that is not of
    // its setting's type, or out of its range, ends the copying there: the settings before it
    // keep their new values, it and the ones after keep theirs, and the answer is false so
    // nothing is announced.
    static bool SetRemoteConfigValues(const std::map<std::string, std::string>& remoteValues);

    // Back to the values of a fresh program start, ad configurations dropped (tests).
    static void ResetToInitialValues();

private:
    static inline std::string talkResourcePath_ = "Talks";
};

} // namespace wm
