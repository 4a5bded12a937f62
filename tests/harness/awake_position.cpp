/*
 * Registers AwakePosition without fields, so scene data can name it.
 */
#include "harness/awake_position.h"

#include "platform/scene/component_registry.h"

namespace wm::test {

WM_REGISTER_COMPONENT_NO_FIELDS(AwakePosition)

} // namespace wm::test
