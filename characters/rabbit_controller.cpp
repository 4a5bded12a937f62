/*
 * Registers RabbitController with the field list shared by the animals.
 */
#include "characters/rabbit_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(RabbitController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
