/*
 * Registers CornController so that scenes can fill the shared vegetable sounds.
 */
#include "characters/corn_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CornController, [](auto& t) { describeBigVegetableFields(t); })

} // namespace wm
