/*
 * Registers OnionController with the field list shared by big vegetables.
 */
#include "characters/onion_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(OnionController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
