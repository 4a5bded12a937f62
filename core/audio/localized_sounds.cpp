/*
 * Resolves a voice line's base name to a clip path in the current language, loads the clip when
 * needed, and reads the base name from scene data.
 */
#include "core/audio/localized_sounds.h"

#include "core/settings/global_settings.h"
#include "core/settings/language_names.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

#include <algorithm>
#include <cctype>

namespace wm {

namespace {

constexpr const char* kDefaultSuffix = "english";

std::string languageSuffix() {
    if (!GlobalSettings::CurrentLanguage) return kDefaultSuffix;
    std::string name = LanguageNames::Name(*GlobalSettings::CurrentLanguage);
    if (name.empty()) {
        Log::warning("language number {} is unknown; voice lines speak English",
                     int(*GlobalSettings::CurrentLanguage));
        return kDefaultSuffix;
    }
    return text::toLower(name);
}

} // namespace

AudioClipRef LocalizedSounds::Get() {
    _localizationSufix = languageSuffix();
    if (AudioFileName.empty()) return nullptr;
    std::string path =
        GlobalSettings::TalkResourcePath() + "/" + AudioFileName + "_" + _localizationSufix;
    // A language change alters the path and so replaces the held clip. When loading gave no clip,
    // the next call tries again.
    if (!_clip || _clip->name() != path) _clip = AudioClip::load(path);
    return _clip;
}

bool FieldCodec<LocalizedSounds>::read(const Json& j, LocalizedSounds& out, LoadContext& ctx) {
    if (j.is_null()) {
        // Also drops the held clip, whereas the text forms below set only the name and leave Get
        // to notice the changed path.
        out = {};
        return true;
    }
    if (j.is_string()) {
        out.AudioFileName = j.get<std::string>();
        return true;
    }
    // Exactly one key is accepted, so an object with an extra or misspelt key is reported instead
    // of being half read.
    if (j.is_object() && j.size() == 1 && j.contains("AudioFileName") &&
        j["AudioFileName"].is_string()) {
        out.AudioFileName = j["AudioFileName"].get<std::string>();
        return true;
    }
    ctx.error(fmt::format(
        "expected a voice line's base name or {{\"AudioFileName\": name}}, got {}", j.dump()));
    return false;
}

} // namespace wm
