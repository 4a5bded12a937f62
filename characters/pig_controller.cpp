/*
 * Registers PigController with the field list shared by the animals.
 */
#include "characters/pig_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(PigController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
