#pragma once
// The remote configuration document: one JSON object whose members are the keys. A value is
// kept as text, as the service hands values out: texts as they are, true/false and whole numbers
// written out; any other value (a fraction, a list, an object, null) is kept as its JSON text,
// which no setting accepts. Anything that is not such an object is refused whole.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

class RemoteConfigPayload {
public:
    static constexpr int kMaxDepth = 16;

    // The values, or empty with the reason in `problem`.
    static std::optional<std::map<std::string, std::string>> Parse(std::string_view body,
                                                                   std::string& problem);
    // Deeper than `limit` brackets anywhere (strings skipped); checked before parsing so a
    // hostile document cannot exhaust the stack.
    static bool NestsDeeperThan(std::string_view text, int limit);
};

} // namespace wm
