#pragma once
// A kite: it rises and drifts a little to the right, with the wind.

#include "platform/objects/component.h"

namespace wm {

class KiteController : public Component {
public:
    float Strength = 0.2f; // upward speed

protected:
    void Start() override;
};

} // namespace wm
