#pragma once
// The two ad networks, by the names the settings and messages use.

#include "core/events/messages.h"
#include "core/settings/admob_banner_config.h"

namespace wm {

using AdManagerEnum = Events::AdManagerEnum;
using BannerSizeEnum = Ads::BannerSizeEnum;

} // namespace wm
