/*
 * Registers AppleController as a scene component with the shared vegetable sound fields.
 */
#include "characters/apple_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(AppleController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
