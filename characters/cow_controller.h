/*
 * An animal with the prefix "cow" and otherwise inherited behaviour.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class CowController : public AnimalController {
public:
    CowController() : AnimalController("cow") {}
};

} // namespace wm
