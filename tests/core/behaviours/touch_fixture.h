#pragma once
// Sound tests of the tappable components: touch records raised on the inspector's OnTouch as
// the inspector raises them, and an animation controller with the idle "Empty" state and the
// tapped "Main" state.

#include "core/input/touch_inspector.h"
#include "harness/sound_fixture.h"
#include "platform/animation/animation_controller_library.h"
#include "platform/animation/animator.h"

#include <vector>

namespace wm::test {

class TouchFixture : public SoundFixture {
protected:
    TouchFixture() {
        AnimationControllerLibrary::instance().add("TapStates", R"({
            "default": "Empty",
            "states": {"Empty": {"loop": true, "length": 1},
                       "Main": {"loop": true, "tracks": {".": {"scale": [[0, 1], [0.5, 1.2], [1, 1]]}}}}
        })");
    }

    // The end of a touch, with the hit lists where it began and where it ended.
    static void endTouch(std::vector<InstanceId> startHits, std::vector<InstanceId> endHits,
                         bool swipe) {
        auto info = std::make_shared<TouchInfo>(0);
        info->Phase = TouchPhase::Ended;
        info->IsSwipe = swipe;
        info->StartInstancesIds = std::move(startHits);
        info->EndInstancesIds = std::move(endHits);
        TouchInspector::OnTouch.raise(*info);
    }
    static void tapOn(GameObject& o) {
        endTouch({o.transform().instanceId()}, {o.transform().instanceId()}, false);
    }
    static InstanceId idOf(GameObject& o) { return o.transform().instanceId(); }

    // The state each frame for `seconds`, one entry per change.
    std::vector<std::string> statesOver(Animator& animator, double seconds) {
        std::vector<std::string> seen{animator.currentState()};
        double end = now() + seconds;
        while (now() < end) {
            step();
            if (animator.currentState() != seen.back()) seen.push_back(animator.currentState());
        }
        return seen;
    }
};

} // namespace wm::test
