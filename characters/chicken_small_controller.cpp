/*
 * Registers the small chicken and replaces the animals' normal face with one that shows only the
 * eyes.
 */
#include "characters/chicken_small_controller.h"

namespace wm {

void ChickenSmallController::SetNormalFace() {
    if (isDestroyed()) return;
    _jelly._face.showOnly({&_jelly._face._eyeR, &_jelly._face._eyeL});
}

WM_REGISTER_COMPONENT(ChickenSmallController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
