#pragma once
// The game's own tags, any number per object (the engine allows one). Registers with TagSystem
// when it is created.

#include "platform/objects/component.h"

#include <string>
#include <vector>

namespace wm {

class Taggable : public Component {
public:
    std::vector<std::string> Tags;

    bool HasTag(const std::string& tagToCheck) const;

protected:
    void Awake() override;
};

} // namespace wm
