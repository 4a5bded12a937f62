/*
 * Writes and reads the stored date text. Parse cuts the text at its first and last dot, hands the
 * three pieces to digits and monthNumber, and leaves the last word to the calendar check. What
 * Format writes for a real date with a four-digit year reads back as the same date.
 */
#include "core/settings/polish_date.h"

#include <array>
#include <cctype>
#include <fmt/format.h>

namespace wm {
namespace {

// A date with a day number takes the genitive month name in Polish.
constexpr std::array<std::string_view, 12> kGenitive = {
    "stycznia", "lutego",   "marca",    "kwietnia",     "maja",      "czerwca",
    "lipca",    "sierpnia", "września", "października", "listopada", "grudnia"};
constexpr std::array<std::string_view, 12> kNominative = {
    "styczeń", "luty",     "marzec",   "kwiecień",    "maj",      "czerwiec",
    "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};

// Takes exactly count decimal digits, so signs, blanks and missing zeros are refused: with count
// 2, "05" gives 5 while "5" gives nothing.
std::optional<int> digits(std::string_view s, std::size_t count) {
    if (s.size() != count) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// The comparison is exact, so the name must be in lower case and carry its Polish letters.
std::optional<unsigned> monthNumber(std::string_view name) {
    for (unsigned i = 0; i < 12; ++i)
        if (name == kGenitive[i] || name == kNominative[i]) return i + 1;
    return std::nullopt;
}

} // namespace

std::string PolishDate::Format(std::chrono::year_month_day date) {
    unsigned month = unsigned(date.month());
    std::string_view name = month >= 1 && month <= 12 ? kGenitive[month - 1] : "";
    return fmt::format("{:04}.{}.{:02}", int(date.year()), name, unsigned(date.day()));
}

std::optional<std::chrono::year_month_day> PolishDate::Parse(std::string_view text) {
    auto first = text.find('.');
    auto last = text.rfind('.');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    auto year = digits(text.substr(0, first), 4);
    auto month = monthNumber(text.substr(first + 1, last - first - 1));
    auto day = digits(text.substr(last + 1), 2);
    if (!year || !month || !day) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{*month},
                                     std::chrono::day(unsigned(*day))};
    // Well-formed pieces can still name no real day: "2023.lutego.29" gets through digits and
    // monthNumber and is refused here.
    if (!date.ok()) return std::nullopt;
    return date;
}

} // namespace wm
