#pragma once
// What a remote value may be before it is applied. Numbers from the network are bounded here:
// a negative interval or a start count of two billion is a broken document, not a setting.

#include <cstdint>
#include <optional>
#include <string_view>

namespace wm {

class RemoteValueLimits {
public:
    struct Range {
        std::int32_t min, max;
    };
    // The allowed range of a number setting; empty for switches and unknown names.
    static std::optional<Range> For(std::string_view settingName);
};

} // namespace wm
