#pragma once
// The quit panel's way to the rating screen: shown only while the usage rules say the user
// looks satisfied. Once hidden it stays hidden until its scene is loaded again.

#include "platform/objects/component.h"

namespace wm {

class RateUsOnQuitHideController : public Component {
protected:
    void Start() override { apply(); }
    void Update() override { apply(); }

private:
    void apply();
};

} // namespace wm
