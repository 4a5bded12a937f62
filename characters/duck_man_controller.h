/*
 * An animal with the prefix "duckMan" and no other changes.
 */
#pragma once

#include "characters/animal_controller.h"

namespace wm {

class DuckManController : public AnimalController {
public:
    DuckManController() : AnimalController("duckMan") {}
};

} // namespace wm
