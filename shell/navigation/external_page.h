#pragma once
// Opens pages outside the game. Only addresses of the deployment configuration are opened, and
// only https and mailto ones: scene data and callers can name a page, never supply one.

#include <string>
#include <string_view>

namespace wm {

class ExternalPage {
public:
    // Opens a configured address; `what` names it in the log line when it is empty.
    static bool OpenConfigured(const std::string& url, std::string_view what);
    // Opens `url` only when it is one of the configured addresses.
    static bool OpenIfConfigured(const std::string& url);
    static bool IsConfigured(const std::string& url);
};

} // namespace wm
