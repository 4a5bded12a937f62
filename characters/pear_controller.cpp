/*
 * Registers PearController with the field list shared by big vegetables.
 */
#include "characters/pear_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PearController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
