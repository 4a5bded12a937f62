/*
 * Loads the stored preferences into GlobalSettings once per run and writes them back when a change
 * is announced. The hook at the end normally does the load before objects wake, and Start then
 * subscribes and publishes the announcement; if nothing has been loaded by then, Start loads as
 * well. The flags _isInitialized and _announcePending are static, so a second component neither
 * loads nor announces again. Saved values gather in the open store until a flush.
 */
#include "core/settings/user_preferences.h"

#include "core/settings/access_keys.h"
#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "core/settings/save_to_user_pref.h"
#include "core/settings/wall_clock.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/localization/localization.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"

#include <algorithm>

namespace wm {
namespace {
constexpr const char* kFirstRunDate = "GlobalSettings.FirstRunDate";
constexpr const char* kVersion = "Application.version";
constexpr const char* kRunCount = "GlobalSettings.RunCntValue";
constexpr const char* kSoundOn = "GlobalSettings.SoundOn";
constexpr const char* kMusicOn = "GlobalSettings.MusicOn";
constexpr const char* kVoiceoverOn = "GlobalSettings.VoiceoverOn";
constexpr const char* kCurrentLanguage = "GlobalSettings.CurrentLanguage";
} // namespace

void UserPreferences::Start() {
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
    if (!_isInitialized) {
        SetActivityOnAppStart();
    } else if (_announcePending) {
        // Cleared before publishing, so another Start reached from a subscriber cannot announce
        // the same load twice.
        _announcePending = false;
        Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true));
    }
}

void UserPreferences::SetActivityOnAppStart() {
    LoadStoredSettings();
    _announcePending = false;
    Events::EventAggregator::Instance().PublishEvent(Events::GlobalSettingsChanged(true));
}

void UserPreferences::LoadStoredSettings() {
    if (_isInitialized) return;
    // The order matters: LoadFirstRun sets the flag that LoadVoiceover reads, and each step that
    // may save a value comes before the flush.
    LoadFirstRun();
    StoreVersion();
    CountStart();
    LoadSwitches();
    // The language first: a first start's voice-over follows the language the game will use,
    // which is English when the system's language is not one of the game's.
    LoadLanguage();
    LoadVoiceover();
    SaveToUserPref::LoadGlobalSettingsWithAttribute();
    // One write for the whole start-up: a crash before it leaves the previous run's file.
    AccessKeys::Flush();
    _isInitialized = true;
    _announcePending = true;
}

void UserPreferences::LoadFirstRun() {
    auto stored = AccessKeys::GetAccessKey<std::chrono::year_month_day>(kFirstRunDate);
    // A missing date is what makes a start the first one. Today's date is saved in its place, so
    // later starts find it.
    GlobalSettings::FirstRun = !stored;
    GlobalSettings::FirstRunDate = stored ? *stored : WallClock::Today();
    if (!stored) AccessKeys::SaveAccessKey(kFirstRunDate, *GlobalSettings::FirstRunDate);
}

void UserPreferences::StoreVersion() {
    const std::string& version = DeploymentConfig::Current().ApplicationVersion;
    if (AccessKeys::GetAccessKey(kVersion) != version)
        AccessKeys::SaveAccessKey(kVersion, std::string_view(version));
}

// Brings the stored count into 0 to 50, then adds this start. A missing count becomes 1, 49
// becomes 50 and 50 stays; a stored 60 is held at 50, and -3 is raised to 0 and then counted as 1.
void UserPreferences::CountStart() {
    auto count = AccessKeys::GetAccessKey<std::int32_t>(kRunCount).value_or(0);
    if (count < 0 || count > kRunCountCap) {
        Log::warning("preferences: stored start count {} is outside 0..{}; held there", count,
                     kRunCountCap);
        count = std::clamp(count, 0, kRunCountCap);
        AccessKeys::SaveAccessKey(kRunCount, count); // written back: it warns once, not every start
    }
    if (count < kRunCountCap) AccessKeys::SaveAccessKey(kRunCount, ++count);
    GlobalSettings::RunCntValue = count;
}

void UserPreferences::LoadSwitches() {
    GlobalSettings::SoundOn = AccessKeys::GetAccessKey<bool>(kSoundOn).value_or(true);
    GlobalSettings::MusicOn = AccessKeys::GetAccessKey<bool>(kMusicOn).value_or(true);
}

// A stored choice wins. Without one, a first start turns the voice-over on only if the language
// has voice lines, while a later start takes it as on. The result is saved either way and counts
// as the stored choice from then on.
void UserPreferences::LoadVoiceover() {
    auto stored = AccessKeys::GetAccessKey<bool>(kVoiceoverOn);
    bool on = true;
    if (stored) {
        on = *stored;
    } else if (GlobalSettings::FirstRun) {
        on = LanguageNames::HasVoiceover(GlobalSettings::CurrentLanguage);
    }
    GlobalSettings::VoiceoverOn = on;
    AccessKeys::SaveAccessKey(kVoiceoverOn, on);
}

// A stored number that is no language is treated like a missing one: Localization's current
// language is tried, then English. The language found is saved, which also replaces the bad
// number.
void UserPreferences::LoadLanguage() {
    auto stored = AccessKeys::GetAccessKey<std::int32_t>(kCurrentLanguage);
    std::optional<LanguageEnum> language;
    if (stored) {
        language = LanguageNames::FromNumber(*stored);
        if (!language)
            Log::warning("preferences: stored language {} is no language of the game", *stored);
    }
    if (language) {
        // The package starts in the system's language; the adult's texts follow the stored one.
        Localization::setCurrentLanguage(LanguageNames::Name(*language));
    } else {
        language = LanguageNames::Parse(Localization::currentLanguage());
        if (!language) {
            // Localization is switched together with the setting, so the texts and CurrentLanguage
            // agree.
            language = LanguageEnum::English;
            Localization::setCurrentLanguage("English");
        }
    }
    GlobalSettings::CurrentLanguage = language;
    AccessKeys::SaveAccessKey(kCurrentLanguage, std::int32_t(*language));
}

void UserPreferences::OnEventHandler(const Events::GlobalSettingsChanged& e) {
    if (e.FromSettings) return;
    // A new language sets the voice-over by whether it has voice lines, replacing the earlier
    // choice. This has to come before the switches are stored.
    if (e.WhatHasChanged == "CurrentLanguage")
        GlobalSettings::VoiceoverOn = LanguageNames::HasVoiceover(GlobalSettings::CurrentLanguage);
    StoreSwitchesAndLanguage();
    SaveToUserPref::SaveGlobalSettingsWithAttribute();
    AccessKeys::Flush();
}

void UserPreferences::StoreSwitchesAndLanguage() {
    AccessKeys::SaveAccessKey(kSoundOn, GlobalSettings::SoundOn);
    AccessKeys::SaveAccessKey(kMusicOn, GlobalSettings::MusicOn);
    AccessKeys::SaveAccessKey(kVoiceoverOn, GlobalSettings::VoiceoverOn);
    if (GlobalSettings::CurrentLanguage)
        AccessKeys::SaveAccessKey(kCurrentLanguage, std::int32_t(*GlobalSettings::CurrentLanguage));
}

WM_REGISTER_COMPONENT_NO_FIELDS(UserPreferences)

namespace {
// The constant exists for its side effect of registering the hook during static initialisation.
// The hook loads through the first UserPreferences it finds under the roots and stops there, since
// one load serves the whole run.
const bool kLoadsBeforeWake = [] {
    SceneManager::addBeforeWakeHook([](const std::vector<std::shared_ptr<GameObject>>& roots) {
        if (UserPreferences::IsInitialized()) return;
        for (const auto& root : roots)
            if (auto* prefs = root->getComponentInChildren<UserPreferences>(true)) {
                prefs->LoadStoredSettings();
                return;
            }
    });
    return true;
}();
} // namespace

WM_PROCESS_STATE_RESET(UserPreferences, [] { UserPreferences::ResetInitialized(); })

} // namespace wm
