#pragma once
// Shows one random variant of an object: activates one of its children, chosen when the object
// starts. The other children keep the state the scene gave them.

#include "platform/objects/component.h"

namespace wm {

class ActivateRandomChild : public Component {
protected:
    void Start() override;
};

} // namespace wm
