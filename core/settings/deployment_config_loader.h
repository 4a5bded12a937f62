#pragma once
// Reads the deployment configuration. Every problem is one warning naming the file and the
// field, and that field stays empty; the game goes on without the feature it configures.

#include "core/settings/deployment_config.h"

#include <filesystem>
#include <string_view>

namespace wm {

class DeploymentConfigLoader {
public:
    static DeploymentConfig Parse(std::string_view text, std::string_view origin);
    static DeploymentConfig LoadFile(const std::filesystem::path& file);
    // An address the game may open: https or mailto, no spaces or control characters.
    static bool IsAllowedLink(std::string_view url);
};

} // namespace wm
