/*
 * An animal that differs from its base only in the name "turkey".
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class TurkeyController : public AnimalController {
public:
    TurkeyController() : AnimalController("turkey") {}
};

} // namespace wm
