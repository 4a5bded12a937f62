/*
 * An animal whose prefix is "duckSmall", not plain "duck".
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class DuckController : public AnimalController {
public:
    DuckController() : AnimalController("duckSmall") {}
};

} // namespace wm
