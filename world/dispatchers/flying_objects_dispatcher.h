#pragma once
// A tap on the sky area releases the next flying object. Only a tap whose start hit list holds the
// area and exactly one thing more counts.

#include "world/dispatchers/touch_template_dispatcher.h"

namespace wm {

class FlyingObjectsDispatcher : public TouchTemplateDispatcher {
protected:
    bool creates(const TouchInfo& touchInfo) const override;
};

} // namespace wm
