/*
 * Registers PepperController with the field list shared by big vegetables.
 */
#include "characters/pepper_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PepperController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
