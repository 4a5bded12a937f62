#pragma once
// Diagnostics: logs every object that enters this trigger.

#include "platform/objects/component.h"

namespace wm {

class ColliderController : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace wm
