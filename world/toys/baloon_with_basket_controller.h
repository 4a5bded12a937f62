#pragma once
// The balloon with a basket: it rises and drifts a little to one side or the other.

#include "platform/objects/component.h"

namespace wm {

class BaloonWithBasketController : public Component {
public:
    float Strength = 0.2f; // upward speed

protected:
    void Start() override;
};

} // namespace wm
