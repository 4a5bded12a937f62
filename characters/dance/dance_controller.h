#pragma once
// On a common parent of the stage: sets every active dancer dancing at once, each for its own
// dance length.

#include "platform/objects/component.h"

namespace wm {

class GameObject;

class DanceController : public Component {
public:
    void StartDancing();
    GameObject* GetRandomDancer() const;
};

} // namespace wm
