/*
 * Picks one child at random on start and activates it, leaving its siblings untouched.
 */
#include "core/behaviours/activate_random_child.h"

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(ActivateRandomChild)

void ActivateRandomChild::Start() {
    int count = transform().childCount();
    if (count == 0) {
        Log::warning("ActivateRandomChild on '{}' has no children to choose from",
                     gameObject().path());
        return;
    }
    // The index runs from 0 to count - 1, which is why zero children returned earlier.
    transform().child(Random::range(0, count))->gameObject().setActive(true);
}

} // namespace wm
