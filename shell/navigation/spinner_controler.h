#pragma once
// The spinner shown while a scene loads: it waits hidden at the origin and plays its "Main"
// animation state while shown.

#include "platform/objects/component.h"

namespace wm {

class SpinnerControler : public Component {
public:
    static constexpr const char* kState = "Main";

    void Show();
    void Hide();

protected:
    void Start() override;

private:
    bool _showRequested = false; // shown before its first frame: Start must not hide it again
};

} // namespace wm
