#pragma once
// Runs of the program against a preference folder of the test's own: each startRun() is a new
// process as far as the settings can tell (store reopened from disk, settings and the
// localization package back to their start values), with a pinned date and system locale.

#include "core/settings/cryptography.h"
#include "core/settings/deployment_config.h"
#include "core/settings/global_settings.h"
#include "core/settings/user_preferences.h"
#include "core/settings/wall_clock.h"
#include "harness/scene_fixture.h"
#include "platform/localization/localization.h"
#include "platform/localization/system_locales.h"
#include "platform/storage/preferences.h"
#include "storage/temp_folder.h"

#include <map>

namespace wm::test {

class SettingsFixture : public SceneFixture {
protected:
    static constexpr const char* kVersion = "1.2.3";

    SettingsFixture() {
        DeploymentConfig config;
        config.ApplicationVersion = kVersion;
        config.AdmobBannerUnitId = "banner-unit";
        config.AdmobInterstitialUnitId = "interstitial-unit";
        config.NimbusGameId = "nimbus-game";
        DeploymentConfig::SetCurrent(config);
        setLocales({"en_US"});
        setNow(std::chrono::sys_days{std::chrono::year{2024} / 3 / 7} + std::chrono::hours{12});
        resetProcess();
    }
    void setLocales(std::vector<std::string> locales) { SystemLocales::setForTesting(locales); }
    void setNow(WallClock::TimePoint t) { WallClock::SetNowForTesting(t); }
    std::chrono::year_month_day today() const { return WallClock::Today(); }

    // What a new process starts with: nothing loaded, the store read from disk again.
    void resetProcess() {
        Preferences::setFolder(dir.path());
        GlobalSettings::ResetToInitialValues();
        UserPreferences::ResetInitialized();
        Localization::reset();
    }

    // One start of the program: a new process whose first scene holds UserPreferences.
    UserPreferences* startRun() {
        resetProcess();
        return addPreferences();
    }
    // A UserPreferences in a scene of the running process (started within one frame).
    UserPreferences* addPreferences() {
        if (prefsObject_ && !prefsObject_->isDestroyed())
            GameObject::destroyImmediate(prefsObject_.get());
        prefsObject_ = GameObject::create("UserPreferences");
        auto* prefs = prefsObject_->addComponent<UserPreferences>();
        step();
        return prefs;
    }

    std::filesystem::path file() const { return dir / Preferences::kFileName; }

    // The file on disk as a fresh process would read it, keys and values decoded.
    std::map<std::string, std::string> storedOnDisk() const {
        std::map<std::string, std::string> out;
        KeyValueStore store(file());
        for (auto& [key, value] : store.entries())
            out[Cryptography::Decrypt(key).value_or("<not base64: " + key + ">")] =
                Cryptography::Decrypt(value).value_or("<not base64: " + value + ">");
        return out;
    }
    // Puts raw text (encoded) into the file, as a previous run would have.
    void storeOnDisk(const std::map<std::string, std::string>& decoded) {
        KeyValueStore store(file());
        for (auto& [key, value] : decoded)
            store.setString(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
        ASSERT_TRUE(store.save());
        resetProcess();
    }

    TempFolder dir;

private:
    std::shared_ptr<GameObject> prefsObject_;
};

// Receives GlobalSettingsChanged and notes what the settings were when it arrived.
struct SettingsChangedProbe : Events::ISubscriber<Events::GlobalSettingsChanged> {
    struct Seen {
        bool fromSettings;
        std::string what;
        std::int32_t runCount;
        bool soundOn;
    };
    std::vector<Seen> seen;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override {
        seen.push_back({e.FromSettings, e.WhatHasChanged, GlobalSettings::RunCntValue,
                        GlobalSettings::SoundOn});
    }
};

} // namespace wm::test
