/*
 * Keeps one table of named settings, each with a pointer to its GlobalSettings field, and moves
 * their values to and from stored text. Loading, saving and lookup walk that same table, so a new
 * entry is covered by all three. An Entry holds no value of its own: Text reads the live field and
 * Assign writes it.
 */
#include "core/settings/save_to_user_pref.h"

#include "core/settings/access_keys.h"
#include "core/settings/global_settings.h"
#include "platform/core/log.h"

namespace wm {

std::string SaveToUserPref::Entry::Text() const {
    if (auto* b = std::get_if<bool*>(&target)) return AccessKeys::ToText(**b);
    return std::to_string(*std::get<std::int32_t*>(target));
}

// The result tells whether the text could be read, and changed whether the value differs from
// before: "30" for a setting that is already 30 returns true with changed false.
bool SaveToUserPref::Entry::Assign(std::string_view text, bool& changed) const {
    changed = false;
    if (auto* b = std::get_if<bool*>(&target)) {
        auto v = AccessKeys::ParseBool(text);
        if (!v) return false;
        changed = **b != *v;
        **b = *v;
        return true;
    }
    auto v = AccessKeys::ParseInt(text);
    if (!v) return false;
    auto* i = std::get<std::int32_t*>(target);
    changed = *i != *v;
    *i = *v;
    return true;
}

const std::vector<SaveToUserPref::Entry>& SaveToUserPref::All() {
    using G = GlobalSettings;
    // The pointers aim at static fields, so the table, built once on first use, stays valid. The
    // type of the field decides which parser Assign uses.
    static const std::vector<Entry> entries = {
        {"InterstitalShowAdOnUnlock", &G::InterstitalShowAdOnUnlock},
        {"InterstitalShowFrequencyInSec", &G::InterstitalShowFrequencyInSec},
        {"InterstitialShowAdOnSceneSelector", &G::InterstitialShowAdOnSceneSelector},
        {"InterstitialShowAfterRunCnt", &G::InterstitialShowAfterRunCnt},
        {"ShowInAppReviewOnQuitRunCnt", &G::ShowInAppReviewOnQuitRunCnt},
        {"ShowForRussians", &G::ShowForRussians},
        {"UseNimbusAds", &G::UseNimbusAds},
        {"BannerAdOnClosePanel", &G::BannerAdOnClosePanel},
        {"BannerAdOnUnlockPanel", &G::BannerAdOnUnlockPanel},
        {"BannerAdmobEnable", &G::BannerAdmobEnable},
    };
    return entries;
}

// Null for a name outside the table; letter case counts.
const SaveToUserPref::Entry* SaveToUserPref::Find(std::string_view name) {
    for (auto& e : All())
        if (e.name == name) return &e;
    return nullptr;
}

void SaveToUserPref::LoadGlobalSettingsWithAttribute() {
    for (auto& e : All()) {
        auto text = AccessKeys::GetAccessKey(e.Key());
        // A missing or empty value is no error: the field keeps what it held.
        if (!text || text->empty()) continue;
        bool changed = false;
        if (!e.Assign(*text, changed)) {
            Log::warning("preferences: stored {} is '{}', not of its type; keeping {}", e.Key(),
                         std::string_view(*text).substr(0, 40), e.Text());
            AccessKeys::SaveAccessKey(e.Key(), std::string_view(e.Text())); // warns once
        }
    }
}

void SaveToUserPref::SaveGlobalSettingsWithAttribute() {
    for (auto& e : All())
        AccessKeys::SaveAccessKey(e.Key(), std::string_view(e.Text()));
}

} // namespace wm
