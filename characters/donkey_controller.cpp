/*
 * Registers DonkeyController with the field list that the animals share.
 */
#include "characters/donkey_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(DonkeyController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
