#pragma once

#include "platform/objects/component.h"

namespace wm {

// Makes errors of fire-and-forget sequences warnings that never stop the game.
class FiberManager : public Component {
protected:
    void Start() override;
};

} // namespace wm
