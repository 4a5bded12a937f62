/*
 * An animal set apart only by its prefix, "dog".
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class DogController : public AnimalController {
public:
    DogController() : AnimalController("dog") {}
};

} // namespace wm
