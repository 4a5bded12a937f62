/*
 * Registers the horse component with the field list from describeAnimalFields alone.
 */
#include "characters/horse_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(HorseController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
