#include "characters/chicken_small_controller.h"

namespace wm {

void ChickenSmallController::SetNormalFace() {
    if (isDestroyed()) return;
    _face.showOnly({&_face._eyeR, &_face._eyeL});
}

WM_REGISTER_COMPONENT(ChickenSmallController, [](auto& t) { describeAnimalFields(t); })

} // namespace wm
