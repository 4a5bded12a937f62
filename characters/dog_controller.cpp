/*
 * Registers DogController as a component with the animals' shared scene fields.
 */
#include "characters/dog_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(DogController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
