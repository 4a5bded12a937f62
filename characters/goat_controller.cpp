/*
 * Registers the goat component with the field list from describeAnimalFields alone.
 */
#include "characters/goat_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(GoatController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
