/*
 * Parses the text only to learn whether it is JSON, then packs the source text itself: dumping the
 * parsed value would merge repeated keys and could respell numbers.
 */
#include "json_minifier.h"

#include <nlohmann/json.hpp>

namespace wm {

JsonMinifier::Result JsonMinifier::minify(std::string_view json) {
    try {
        (void)nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        return {{}, e.what()};
    }
    return {stripLayout(json), {}};
}

std::string JsonMinifier::stripLayout(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false;
    bool escaped = false;
    for (char c : json) {
        if (inString) {
            out += c;
            // The character after a backslash never ends the string: in "a\" b" the inner quote is
            // passed over and the space survives.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out += c;
            inString = c == '"';
        }
    }
    return out;
}

} // namespace wm
