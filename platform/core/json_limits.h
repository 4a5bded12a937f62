#pragma once
// Limits on the JSON data the game reads (scenes, templates, preferences). Real files are small
// and shallow; a file past a limit is refused before it is parsed, because a value nested
// thousands deep overflows the stack wherever it is later walked recursively (writing it into
// an error line, copying it, comparing it).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wm {

class JsonLimits {
public:
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 64; // arrays and objects inside each other
    static constexpr std::size_t kQuoteLength = 60;

    // Whether arrays and objects nest more than `limit` deep anywhere in the text (strings
    // skipped), found without recursion and without parsing.
    static bool nestsDeeperThan(std::string_view text, int limit);
    // Why the text is refused, in a few words; empty when it is within the limits.
    static std::string check(std::string_view text);
    // The parsed value; a discarded one, with `why` set, past a limit or when it is not JSON.
    static nlohmann::json parse(std::string_view text, std::string& why);
    // The value as JSON for a log line: at most kQuoteLength characters, "..." when cut.
    static std::string quote(const nlohmann::json& value);
    // A text for a log line: at most `length` bytes (whole characters), "..." when cut.
    static std::string shorten(std::string_view text, std::size_t length = kQuoteLength);
};

} // namespace wm
