#pragma once
// A switch: each click flips isOn, shows `graphic` while on, and tells onValueChanged (code)
// and the "onValueChanged" calls (scene data, which get the new value as their argument).

#include "platform/objects/signal.h"
#include "platform/ui/ui_call.h"
#include "platform/ui/ui_selectable.h"

#include <vector>

namespace wm {

class UiToggle : public UiSelectable {
public:
    bool isOn = false;
    Ref<GameObject> graphic; // active exactly while on
    Signal<bool> onValueChanged;
    std::vector<UiCall> onValueChangedCalls;

    // Notifies only when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

protected:
    void Awake() override;
    void onClicked() override;

private:
    void showGraphic();
};

} // namespace wm
