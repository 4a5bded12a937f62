/*
 * Registers EggplantController with the sound fields shared by the big vegetables.
 */
#include "characters/eggplant_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(EggplantController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
