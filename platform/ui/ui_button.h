#pragma once
// A button: a press and a release over it, by the pointer or a finger, is one click. Code
// listens with onClick.subscribe(owner, handler); scene data lists calls in "onClick".

#include "platform/objects/signal.h"
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

#include <vector>

namespace wm {

class UiButton : public UiSelectable {
public:
    Signal<> onClick;
    std::vector<UiCall> onClickCalls; // from scene data, run after the code's listeners

protected:
    void onClicked() override;
};

} // namespace wm
