/*
 * Registers SheepController with the field list shared by the animals.
 */
#include "characters/sheep_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(SheepController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
