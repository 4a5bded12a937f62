/*
 * An animal that adds only its prefix, "cat", to the base.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class CatController : public AnimalController {
public:
    CatController() : AnimalController("cat") {}
};

} // namespace wm
