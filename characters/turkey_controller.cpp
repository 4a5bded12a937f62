/*
 * Lets the component registry create the turkey with the shared animal fields.
 */
#include "characters/turkey_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(TurkeyController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
