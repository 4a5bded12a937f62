/*
 * Screens JSON text before it is parsed and shortens values for messages. parse() runs check()
 * first, which judges size and then depth on the raw text, so nothing past a limit reaches the
 * parser. quote() lets writeBrief() stop soon after its budget is spent and leaves the final cut
 * to shorten(). Both cut strings through cutAt(), which avoids splitting a UTF-8 character.
 */
#include "platform/core/json_limits.h"

#include <fmt/format.h>

namespace wm {

namespace {

using Json = nlohmann::json;

// Depth of the deepest array or object, counted without recursion; strings are skipped.
int nestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and brackets after it still count as text.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One level too many settles the question, so the result is exact only up to
            // stopAbove: with a limit of 64, 65 means "deeper".
            if (deepest > stopAbove) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Cut at a character boundary of UTF-8 text.
std::size_t cutAt(std::string_view text, std::size_t length) {
    if (length >= text.size()) return text.size();
    // Bytes of the form 10xxxxxx continue a character. Cutting a two-byte character at 1 steps
    // back to 0 and drops it whole.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

// Writes the value as JSON into `out` until `out` holds more than `budget` characters.
void writeBrief(const Json& j, std::string& out, std::size_t budget, int depth) {
    if (out.size() > budget) return;
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // Cut before dump(), so a huge string is not escaped in full just to be thrown away. The
        // cut must fall between characters, because dump() throws on broken UTF-8.
        out += Json(s.substr(0, cutAt(s, budget + 1))).dump();
    } else if (j.is_array() || j.is_object()) {
        bool array = j.is_array();
        out += array ? '[' : '{';
        // The outermost value has depth 0, so a filled container five levels inside it prints only
        // "..." between its brackets. This also bounds the recursion.
        if (depth > 4 && !j.empty()) {
            out += "...";
        } else {
            bool first = true;
            for (auto it = j.begin(); it != j.end() && out.size() <= budget; ++it) {
                if (!first) out += ", ";
                first = false;
                if (!array) {
                    writeBrief(Json(it.key()), out, budget, depth + 1);
                    out += ": ";
                }
                writeBrief(*it, out, budget, depth + 1);
            }
        }
        out += array ? ']' : '}';
    } else {
        out += j.dump();
    }
}

} // namespace

bool JsonLimits::nestsDeeperThan(std::string_view text, int limit) {
    return nestingDepth(text, limit) > limit;
}

std::string JsonLimits::check(std::string_view text) {
    if (text.size() > kMaxBytes)
        return fmt::format("is {} bytes, more than the {} a data file may have", text.size(),
                           kMaxBytes);
    if (nestingDepth(text, kMaxDepth) > kMaxDepth)
        return fmt::format("nests lists and objects deeper than {} levels", kMaxDepth);
    return {};
}

Json JsonLimits::parse(std::string_view text, std::string& why) {
    why = check(text);
    // A discarded value differs from null, so callers can tell a refusal from the valid text
    // "null".
    if (!why.empty()) return Json(Json::value_t::discarded);
    auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) why = "not valid JSON";
    return j;
}

std::string JsonLimits::quote(const Json& value) {
    std::string out;
    writeBrief(value, out, kQuoteLength, 0);
    return shorten(out);
}

std::string JsonLimits::shorten(std::string_view text, std::size_t length) {
    if (text.size() <= length) return std::string(text);
    // The dots come on top of `length`: a text cut at 60 bytes gives up to 63.
    return std::string(text.substr(0, cutAt(text, length))) + "...";
}

} // namespace wm
