/*
 * Lets the component registry create the strawberry with the shared big vegetable fields.
 */
#include "characters/strawberry_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(StrawberryController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
