/*
 * Registers BeetrootController, taking its scene fields from the big vegetable base.
 */
#include "characters/beetroot_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(BeetrootController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
