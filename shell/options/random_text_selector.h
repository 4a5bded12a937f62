#pragma once
// Shows one of its texts, chosen at random when it starts, and hides the others.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"

#include <vector>

namespace wm {

class RandomTextSelector : public Component {
public:
    std::vector<Ref<GameObject>> Texts;

protected:
    void Start() override;
};

} // namespace wm
