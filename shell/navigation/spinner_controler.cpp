/*
 * Switches its own object on and off, and remembers a request to show that comes before Start.
 */
#include "shell/navigation/spinner_controler.h"

#include "platform/animation/animator.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

void SpinnerControler::Start() {
    transform().setPosition({0, 0, 0});
    if (!_showRequested) Hide();
}

void SpinnerControler::Show() {
    // Set ahead of setActive, so that if activation leads to Start, it already finds the request
    // and leaves the spinner visible.
    _showRequested = true;
    gameObject().setActive(true);
    if (auto* animator = gameObject().getComponent<Animator>()) animator->Play(kState);
}

void SpinnerControler::Hide() {
    _showRequested = false;
    gameObject().setActive(false);
}

WM_REGISTER_COMPONENT(SpinnerControler, [](auto& t) {
    t.method("Show", &SpinnerControler::Show);
    t.method("Hide", &SpinnerControler::Hide);
})

} // namespace wm
