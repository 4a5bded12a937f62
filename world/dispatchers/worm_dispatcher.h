#pragma once
// A tap on the ground brings out the next worm where the finger was.

#include "world/dispatchers/touch_template_dispatcher.h"

namespace wm {

class WormDispatcher : public TouchTemplateDispatcher {
protected:
    bool creates(const TouchInfo& touchInfo) const override;
};

} // namespace wm
