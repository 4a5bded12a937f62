/*
 * Registers CowController, using the field list common to the animals.
 */
#include "characters/cow_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CowController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
