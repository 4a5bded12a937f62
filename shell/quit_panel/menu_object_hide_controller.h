#pragma once
// Shows a menu object only from a given number of app runs on.

#include "platform/objects/component.h"

namespace wm {

class MenuObjectHideController : public Component {
public:
    int ShowAfterRunCnt = 0;

protected:
    void Start() override;
};

} // namespace wm
