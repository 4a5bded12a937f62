/*
 * Registers PumpkinController with the field list shared by big vegetables.
 */
#include "characters/pumpkin_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PumpkinController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
