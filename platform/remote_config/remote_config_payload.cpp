/*
 * Turns the body of a configuration answer into a flat map of texts. Cheap checks on the raw text
 * come first, then the parse, then the conversion of each member; the first failed check ends it
 * with a reason.
 */
#include "platform/remote_config/remote_config_payload.h"

#include "platform/core/json_limits.h"

#include <nlohmann/json.hpp>

namespace wm {

bool RemoteConfigPayload::NestsDeeperThan(std::string_view text, int limit) {
    return JsonLimits::nestsDeeperThan(text, limit);
}

std::optional<std::map<std::string, std::string>> RemoteConfigPayload::Parse(std::string_view body,
                                                                             std::string& problem) {
    using Json = nlohmann::json;
    if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        problem = "the answer is empty";
        return std::nullopt;
    }
    // Must stay ahead of the parse, since the limit is there to keep deep nesting away from it.
    if (NestsDeeperThan(body, kMaxDepth)) {
        problem = "the answer nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    Json root = Json::parse(body.begin(), body.end(), nullptr, false);
    if (root.is_discarded()) {
        problem = "the answer is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        problem = "the answer is not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [key, value] : root.items()) {
        // So "on" stays on, true becomes "true" and 42 becomes "42", while 1.5, null or [1,2] keep
        // their JSON text, cut to its first 200 bytes.
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number_integer())
            values[key] = value.dump();
        else
            values[key] = value.dump().substr(0, 200);
    }
    return values;
}

} // namespace wm
