#pragma once
// On the quit panel: when the panel first shows and the rules say the user looks satisfied,
// the store's review prompt is launched.

#include "platform/objects/component.h"

namespace wm {

class InAppReviewManager;

class InAppReviewController : public Component {
public:
    Ref<wm::InAppReviewManager> InAppReviewManager;

protected:
    void Awake() override;
};

} // namespace wm
