#pragma once
// The regional panel of the menu: hidden, except once per run of the program on "Menu" when
// the remote switch allows it.

#include "platform/objects/component.h"

namespace wm {

class ForRussianController : public Component {
public:
    static constexpr const char* kPanel = "FRPanel";

    static bool WasShown() { return _wasShown; }
    // As at program start (tests).
    static void ResetWasShown() { _wasShown = false; }

protected:
    void Start() override;

private:
    static inline bool _wasShown = false; // once per run of the program
};

} // namespace wm
