#pragma once
// How the language panels read names: a button's name without "Button", in lower case, and the
// first language whose name contains it.

#include "core/settings/language_enum.h"

#include <string>

namespace wm {

class LanguageText {
public:
    static std::string WithoutButton(std::string name);
    static std::string Lower(std::string text);
    // The first language whose lower-case name contains `lowerName`; English when none does.
    static LanguageEnum FirstContaining(const std::string& lowerName);
};

} // namespace wm
