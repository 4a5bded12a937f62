#pragma once
// What buttons and toggles share: whether they take input, and the tint of their graphic while
// pressed or not interactable. The pointer dispatcher presses and releases them; a release over
// the same selectable that was pressed clicks it.

#include "platform/objects/component.h"
#include "platform/ui/ui_graphic.h"

namespace wm {

class UiSelectable : public Component {
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic; // null: the graphic on this object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable, and its object active and this enabled.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }

    // Called by the pointer dispatcher.
    void setPressed(bool pressed) { pressed_ = pressed; }
    // A completed press: runs the click unless not interactable.
    void click();

protected:
    virtual void onClicked() = 0;
    void LateUpdate() override;
    void OnDisable() override;

private:
    UiGraphic* graphic() const;
    bool pressed_ = false;
};

} // namespace wm
