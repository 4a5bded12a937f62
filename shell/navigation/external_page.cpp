/*
 * Passes an address to the platform only after checking it. OpenIfConfigured matches it against
 * the current deployment configuration, then joins OpenConfigured, which refuses empty addresses
 * and link types that are not allowed.
 */
#include "shell/navigation/external_page.h"

#include "core/settings/deployment_config.h"
#include "core/settings/deployment_config_loader.h"
#include "platform/core/application.h"
#include "platform/core/log.h"

namespace wm {

bool ExternalPage::OpenConfigured(const std::string& url, std::string_view what) {
    if (url.empty()) {
        Log::warning("no address for the {} in the deployment configuration", what);
        return false;
    }
    if (!DeploymentConfigLoader::IsAllowedLink(url)) {
        Log::warning("the {} address is neither https nor mailto; not opened", what);
        return false;
    }
    Log::info("opening the {}: {}", what, url);
    return Application::openUrl(url);
}

bool ExternalPage::IsConfigured(const std::string& url) {
    // An entry left unset in the configuration may be empty too, and an empty url would then count
    // as a match below.
    if (url.empty()) return false;
    const auto& c = DeploymentConfig::Current();
    for (const auto* known :
         {&c.PrivacyPolicyUrl, &c.MakerStorePageUrl, &c.AppStoreDetailsPageUrl, &c.SupportMailUrl})
        if (*known == url) return true;
    for (const auto& page : c.OtherGamePageUrls)
        if (page == url) return true;
    return false;
}

bool ExternalPage::OpenIfConfigured(const std::string& url) {
    // The match covers the whole string, so a configured address with a slash or query added is
    // refused.
    if (!IsConfigured(url)) {
        Log::warning("'{}' is not an address of the deployment configuration; not opened", url);
        return false;
    }
    return OpenConfigured(url, "page");
}

} // namespace wm
