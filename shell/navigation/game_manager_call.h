#pragma once
// A button that runs an operation of its scene's game manager ("OpenSceneSelectorWithDoubleClick").
// Shared pieces (the leave button, the options screen) are templates, which cannot name the
// manager of the scene that places them; this finds it when clicked.

#include "platform/objects/component.h"

#include <string>

namespace wm {

class GameManagerCall : public Component {
public:
    std::string Operation; // a registered operation of GameManager
    std::string Argument;  // for the operations that take one (a scene name)

    // Runs it now; false, with a warning, when the scene has no manager or no such operation.
    bool Invoke() const;

protected:
    void Start() override;
};

} // namespace wm
