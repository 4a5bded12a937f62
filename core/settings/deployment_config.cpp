/*
 * Keeps one process-wide configuration, read from the file on first use unless SetCurrent came
 * first.
 */
#include "core/settings/deployment_config.h"

#include "core/settings/deployment_config_loader.h"
#include "platform/core/process_state.h"
#include "platform/core/resources.h"

#include <optional>

namespace wm {
namespace {
std::optional<DeploymentConfig>& current() {
    static std::optional<DeploymentConfig> config;
    return config;
}
} // namespace

const DeploymentConfig& DeploymentConfig::Current() {
    // LoadFile returns a configuration even on failure, so a bad file isn't read again until
    // Reset.
    if (!current()) current() = DeploymentConfigLoader::LoadFile(DefaultFile());
    return *current();
}

void DeploymentConfig::SetCurrent(DeploymentConfig config) {
    current() = std::move(config);
}

void DeploymentConfig::Reset() {
    // Destroys the object Current() handed out, so callers must not keep that reference across a
    // reset.
    current().reset();
}

std::filesystem::path DeploymentConfig::DefaultFile() {
    return Resources::root() / "config" / "deployment.json";
}

WM_PROCESS_STATE_RESET(DeploymentConfig, [] { DeploymentConfig::Reset(); })

} // namespace wm
