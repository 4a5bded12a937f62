#pragma once
// A trigger area at the edge of the stage: objects with one of the listed Taggable tags that
// enter it are destroyed.

#include "platform/objects/component.h"

#include <string>
#include <vector>

namespace wm {

class BoundDestroyer : public Component {
public:
    std::vector<std::string> TagsToDestroy{"destroyOnBound"};

    void OnTriggerEnter2D(Collider2D& other) override;
};

} // namespace wm
