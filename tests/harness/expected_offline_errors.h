#pragma once
// The error lines a run without any network always writes (the shipped list in
// config/expected_offline_errors.txt): tests of whole scenes tell them from real problems.

#include "harness/log_capture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace wm::test {

inline bool IsExpectedOfflineError(std::string_view line) {
    static const std::vector<std::string> prefixes = [] {
        std::vector<std::string> out;
        std::ifstream in(std::filesystem::path(MEADOW_SOURCE_SCENES).parent_path() / "config" /
                         "expected_offline_errors.txt");
        for (std::string l; std::getline(in, l);)
            if (!l.empty() && l[0] != '#') out.push_back(l);
        return out;
    }();
    for (auto& p : prefixes)
        if (line.starts_with(p)) return true;
    return false;
}

// Lines at `level` that are not among the expected offline ones.
inline std::size_t CountUnexpected(const LogCapture& log, LogLevel level) {
    std::size_t n = 0;
    for (auto& l : log.lines())
        n += l.level == level && !IsExpectedOfflineError(l.message);
    return n;
}

} // namespace wm::test
