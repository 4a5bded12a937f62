/*
 * Registers a component without fields or behaviour for scene data.
 */
#include "shell/options/hide_if_ios.h"

#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(HideIfIos)

} // namespace wm
