/*
 * Builds the list of dancers afresh on each call, so objects switched off or destroyed since the
 * last call drop out.
 */
#include "characters/dance/dancers.h"

#include "core/input/tag_system.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"

namespace wm {

std::vector<GameObject*> Dancers::active() {
    std::vector<GameObject*> out;
    // Without a tag result the list stays empty, and random() then returns null.
    if (auto tagged = TagSystem::FindObjectsWithTag("canDance"))
        for (GameObject* o : *tagged)
            if (o && !o->isDestroyed() && o->activeInHierarchy() &&
                o->name().find("Point") == std::string::npos)
                out.push_back(o);
    return out;
}

GameObject* Dancers::random() {
    auto all = active();
    return all.empty() ? nullptr : all[std::size_t(Random::range(0, int(all.size())))];
}

} // namespace wm
