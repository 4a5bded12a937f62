#pragma once
// Letters of an alphabet as sprites: one list per script, each in alphabet order, keyed
// "let01", "let02", ... The language picks the list: Russian, Hindi and Arabic have their own,
// every other language (or none) reads the Latin one.

#include "core/settings/language_enum.h"
#include "platform/objects/component.h"
#include "platform/render/sprite.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class LettersResolver : public Component {
public:
    std::vector<Sprite> Normal;
    std::vector<Sprite> Russian;
    std::vector<Sprite> Hindi;
    std::vector<Sprite> Arabic;

    // The sprite at a 1-based alphabet position; empty when the list has none there.
    Sprite GetLetter(int position, std::optional<LanguageEnum> language = std::nullopt) const;
    // The sprite of a Latin letter (a or A is 1); empty for anything else.
    Sprite GetLetter(const std::string& letter,
                     std::optional<LanguageEnum> language = std::nullopt) const;
    std::map<std::string, Sprite>
    GetAllLetters(std::optional<LanguageEnum> language = std::nullopt) const;

    const std::vector<Sprite>& ListFor(std::optional<LanguageEnum> language) const;
    static std::string KeyOf(int position);
};

} // namespace wm
