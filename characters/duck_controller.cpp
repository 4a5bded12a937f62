/*
 * Registers DuckController, taking its scene fields from the animal base.
 */
#include "characters/duck_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(DuckController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
