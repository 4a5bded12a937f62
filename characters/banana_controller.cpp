/*
 * Makes BananaController known to scenes, with the sound fields common to big vegetables.
 */
#include "characters/banana_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(BananaController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
