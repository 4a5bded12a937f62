/*
 * ListFor alone chooses the alphabet, and the lookups go through it. Callers count positions from
 * 1, and the shift to vector indexes happens here.
 */
#include "world/photo_frame/letters_resolver.h"

#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

#include <cctype>
#include <fmt/format.h>

namespace wm {

const std::vector<Sprite>& LettersResolver::ListFor(std::optional<LanguageEnum> language) const {
    if (language == LanguageEnum::Russian) return Russian;
    if (language == LanguageEnum::Hindi) return Hindi;
    if (language == LanguageEnum::Arabic) return Arabic;
    return Normal;
}

std::string LettersResolver::KeyOf(int position) {
    // Pads to two digits, so 3 gives "let03". The map sorts keys as text, and the padding keeps
    // them in alphabet order up to 99.
    return fmt::format("let{:02}", position);
}

std::map<std::string, Sprite>
LettersResolver::GetAllLetters(std::optional<LanguageEnum> language) const {
    std::map<std::string, Sprite> out;
    const auto& list = ListFor(language);
    for (std::size_t i = 0; i < list.size(); ++i)
        out[KeyOf(int(i) + 1)] = list[i];
    return out;
}

Sprite LettersResolver::GetLetter(int position, std::optional<LanguageEnum> language) const {
    const auto& list = ListFor(language);
    if (position < 1 || position > int(list.size())) return {};
    return list[std::size_t(position - 1)];
}

Sprite LettersResolver::GetLetter(const std::string& letter,
                                  std::optional<LanguageEnum> language) const {
    if (letter.empty()) return {};
    // std::toupper needs a non-negative value, and a plain char may be signed.
    unsigned char first = static_cast<unsigned char>(letter.front());
    if (first >= 0x80) return {}; // not a Latin letter: no position in any list
    // 'A' is 65, so "b" becomes 66 - 64 = 2. Only the first character counts, and the position is
    // read in the chosen language's list.
    return GetLetter(int(std::toupper(first)) - 64, language);
}

WM_REGISTER_COMPONENT(LettersResolver, [](auto& t) {
    t.field("Normal", &LettersResolver::Normal);
    t.field("Russian", &LettersResolver::Russian);
    t.field("Hindi", &LettersResolver::Hindi);
    t.field("Arabic", &LettersResolver::Arabic);
})

} // namespace wm
