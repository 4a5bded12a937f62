#pragma once
// The small text helpers every part needs, written once. ASCII letter case only: the names and
// keys they compare (languages, links, file names) are ASCII; other bytes compare as they are.

#include <string>
#include <string_view>

namespace wm::text {

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

inline std::string toLower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        c = lowerAscii(c);
    return out;
}

inline bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

inline bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

} // namespace wm::text
