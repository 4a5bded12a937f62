#pragma once
// Shows its children only while the current language has voice lines.

#include "platform/objects/component.h"

namespace wm {

class HideIfNoVoicover : public Component {
protected:
    void Update() override;
};

} // namespace wm
