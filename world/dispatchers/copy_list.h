#pragma once
// The copies a touch dispatcher made, oldest first, trimmed through their Destroyable.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/tasks/task.h"

#include <vector>

namespace wm {

class CopyList {
public:
    // Forgets the entries whose object has been destroyed.
    void cleanUp();
    void append(const std::shared_ptr<GameObject>& copy) { entries_.emplace_back(copy); }
    // Past `max` entries the oldest leaves through its Destroyable; one without that component
    // cannot be trimmed, and the list then grows past the limit.
    Task<> trim(int max);
    std::size_t size() const { return entries_.size(); }
    int liveCount() const;
    const std::vector<Ref<GameObject>>& entries() const { return entries_; }

private:
    std::vector<Ref<GameObject>> entries_;
};

} // namespace wm
