/*
 * Registers DuckManController so that scenes can fill the shared animal fields.
 */
#include "characters/duck_man_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(DuckManController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
