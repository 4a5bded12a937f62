#pragma once
// Runs every behaviour of its object, all at once, when the object is tapped.

#include "core/behaviours/i_behaviour.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"

#include <memory>
#include <vector>

namespace wm {

class BehaviourOnClick : public Component {
public:
    void TouchInspector_OnTouch(TouchInfo& touch);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Task<> runAll();

    // Weak: a behaviour removed from the object is simply left out.
    std::vector<std::weak_ptr<Component>> _behaviours;
    int _touchSubscription = 0;
};

} // namespace wm
