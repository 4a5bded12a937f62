#pragma once
// Notes where its object stood when Awake ran: a clone must already be in place by then.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/transform.h"

namespace wm::test {

class AwakePosition : public Component {
public:
    Vec3 positionAtAwake{-99, -99, -99};
    bool awoke = false;

protected:
    void Awake() override {
        awoke = true;
        positionAtAwake = transform().position();
    }
};

} // namespace wm::test
