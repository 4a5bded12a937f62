/*
 * Registers CatController as a scene component with the shared animal fields.
 */
#include "characters/cat_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CatController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
