#pragma once
// The user's preferred locales, most preferred first, as "en_US" or "de".

#include <optional>
#include <string>
#include <vector>

namespace wm {

class SystemLocales {
public:
    static std::vector<std::string> preferred();
    // Replaces what the system says (tests); no list goes back to the system.
    static void setForTesting(std::optional<std::vector<std::string>> locales);
};

} // namespace wm
