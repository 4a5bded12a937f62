#include "shell/options/language_text.h"

#include "platform/core/text.h"

#include <cctype>

namespace wm {

// Every "Button" of the original name goes, as a plain left-to-right replace would do it.
std::string LanguageText::WithoutButton(std::string name) {
    static const std::string kButton = "Button";
    std::string out;
    std::size_t from = 0;
    for (auto at = name.find(kButton); at != std::string::npos; at = name.find(kButton, from)) {
        out.append(name, from, at - from);
        from = at + kButton.size();
    }
    out.append(name, from);
    return out;
}

std::string LanguageText::Lower(std::string text) {
    return text::toLower(text);
}

LanguageEnum LanguageText::FirstContaining(const std::string& lowerName) {
    for (const auto& [name, language] : EnumNames<LanguageEnum>::values())
        if (Lower(name).find(lowerName) != std::string::npos) return language;
    return LanguageEnum::English;
}

} // namespace wm
