/*
 * Reports the user's preferred locales, either from SDL or from a list set in their place. An
 * engaged but empty override still counts, and then no locales are reported.
 */
#include "platform/localization/system_locales.h"

#include "platform/core/process_state.h"

#include <SDL.h>

namespace wm {
namespace {
std::optional<std::vector<std::string>>& overridden() {
    static std::optional<std::vector<std::string>> locales;
    return locales;
}
} // namespace

std::vector<std::string> SystemLocales::preferred() {
    if (overridden()) return *overridden();
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    // SDL ends the array with an entry whose language is null. The strings are copied out because
    // the single SDL_free below releases them all.
    for (SDL_Locale* l = locales; l->language; ++l) {
        std::string code = l->language;
        if (l->country) code += std::string("_") + l->country;
        out.push_back(std::move(code));
    }
    SDL_free(locales);
    return out;
}

void SystemLocales::setForTesting(std::optional<std::vector<std::string>> locales) {
    overridden() = std::move(locales);
}

WM_PROCESS_STATE_RESET(SystemLocales, [] { SystemLocales::setForTesting(std::nullopt); })

} // namespace wm
