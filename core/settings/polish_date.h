#pragma once
// The stored first-run date: "yyyy.MMMM.dd" with the full Polish month name, as
// "2024.stycznia.05". Both forms of the month name (genitive, as written here, and nominative)
// read back; anything else does not.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

class PolishDate {
public:
    static std::string Format(std::chrono::year_month_day date);
    // Nothing for text that is not exactly that pattern or names no real day.
    static std::optional<std::chrono::year_month_day> Parse(std::string_view text);
};

} // namespace wm
