#pragma once
// A talk bubble that only shows while voice-over is on: checked each time it is enabled.

#include "platform/objects/component.h"

namespace wm {

class HideTalkBubbleIfVoiceoverOff : public Component {
protected:
    void OnEnable() override;
};

} // namespace wm
