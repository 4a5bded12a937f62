#pragma once
// Makes numbered copies of its templates at a given place and keeps at most MaxObjectsCount of
// them: each creation beyond the limit sends the oldest copy that is not already leaving on its
// way. Other components ask it for objects (vegetables from a crate, fish in a pond); the touch,
// timer and row dispatchers build on it.

#include "core/audio/sound_manager.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"
#include "platform/tasks/task.h"

#include <memory>
#include <vector>

namespace wm {

class ObjectsDispatcher : public Component {
public:
    AudioClipRef SoundOnDispatch;
    std::vector<TemplateRef> Objects;
    int instantiatedNo = 0; // appended to the next copy's name; never decreases
    int currentIndex = 0;   // template of the next InstaniateCurrent
    int MaxObjectsCount = 5;

    using Copy = std::shared_ptr<GameObject>;

    // Step to the next (previous) template, wrapping, then InstaniateCurrent: the first call
    // after start therefore uses template 1. The copy is null when nothing could be made.
    Task<Copy> InstaniateNext(Vec3 position, Transform* parent = nullptr, bool rootParent = false);
    Task<Copy> InstaniatePrev(Vec3 position, Transform* parent = nullptr, bool rootParent = false);
    // A copy under `parent`, under this object when none is given, at the scene root when
    // `rootParent` (whatever parent was given).
    Task<Copy> InstaniateCurrent(Vec3 position, Transform* parent = nullptr,
                                 bool rootParent = false);
    // Starts the removal of every live copy, newest first.
    void DestroyAllInstantiated();

    int InstantiatedCount() const;
    // The newest entry, possibly an object destroyed since; null when there is none.
    Copy IntantiatedLast() const;
    // Live and lingering entries, oldest first (for the bench and tests).
    std::size_t entryCount() const { return _instantiated.size(); }

protected:
    const std::vector<Ref<GameObject>>& instantiated() const { return _instantiated; }

private:
    void cleanUp();
    Task<> trimOldest();

    std::vector<Ref<GameObject>> _instantiated;
    SoundManager _soundManager;
};

} // namespace wm
