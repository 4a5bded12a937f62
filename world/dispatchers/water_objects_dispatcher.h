#pragma once
// Something comes up in the water the moment a finger touches down on it, before it is lifted and
// whether or not it then swipes.

#include "world/dispatchers/touch_template_dispatcher.h"

namespace wm {

class WaterObjectsDispatcher : public TouchTemplateDispatcher {
protected:
    bool creates(const TouchInfo& touchInfo) const override;
};

} // namespace wm
