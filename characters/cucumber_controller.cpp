/*
 * Registers CucumberController with the sound fields of the big vegetable base.
 */
#include "characters/cucumber_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CucumberController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
