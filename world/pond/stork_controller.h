#pragma once
// The pond's stork: a jelly animal that flaps its wings while it talks, and snores without
// squashing its long beak.

#include "characters/animal_controller.h"

namespace wm {

class Animator;

class StorkController : public AnimalController {
public:
    StorkController() : AnimalController("stork") { ScaleMouthCurious = false; }

protected:
    void Start() override;
    Task<> Talk() override;

private:
    void play(const char* state);

    Ref<Animator> _animator;
};

} // namespace wm
