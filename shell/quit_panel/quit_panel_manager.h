#pragma once
// The quit panel of the menu: "yes" quits the game, "no" closes the panel (the parent of this
// component's object).

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

namespace wm {

class UiButton;

class QuitPanelManager : public Component {
public:
    Ref<UiButton> ButtonYes, ButtonNo;

    void ClosePanel();

protected:
    void Start() override;
};

} // namespace wm
