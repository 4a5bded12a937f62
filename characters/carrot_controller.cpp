/*
 * Registers CarrotController with the field list that the big vegetables share.
 */
#include "characters/carrot_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CarrotController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
