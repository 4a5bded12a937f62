#pragma once
// Removes its object after a delay.

#include "core/behaviours/i_behaviour.h"
#include "platform/objects/component.h"

namespace wm {

class BehaviourDestroy : public Component, public IBehaviour {
public:
    bool IsRunning = false;
    bool OnlyOneOnimationAtOnce = true;
    int DelayMs = 0;

    Task<> Run() override;
};

} // namespace wm
