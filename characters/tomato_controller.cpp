/*
 * Lets the component registry create the tomato with the shared big vegetable fields.
 */
#include "characters/tomato_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(TomatoController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
