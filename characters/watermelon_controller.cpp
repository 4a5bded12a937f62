/*
 * Lets the component registry create the watermelon with the shared big vegetable fields.
 */
#include "characters/watermelon_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(WatermelonController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
