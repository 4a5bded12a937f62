/*
 * Tracks copies through references that may outlive their objects, so a count of live copies can
 * be lower than size(). Callers append, then await trim, which removes at most one entry per call.
 */
#include "world/dispatchers/copy_list.h"

#include "core/helpers/destroyable.h"

namespace wm {

void CopyList::cleanUp() {
    std::erase_if(entries_, [](const Ref<GameObject>& e) { return !e.alive(); });
}

int CopyList::liveCount() const {
    int n = 0;
    for (auto& e : entries_)
        n += e.alive();
    return n;
}

Task<> CopyList::trim(int max) {
    if (int(entries_.size()) <= max) co_return;
    // Run cleanUp first: a front entry that locks to null ends the trim with nothing removed.
    Ref<GameObject> oldest = entries_.front();
    auto keep = oldest.lock();
    Destroyable* destroyable = keep ? keep->getComponent<Destroyable>() : nullptr;
    if (!destroyable) co_return;
    co_await destroyable->Destroy();
    // Searched for again because the list may have changed during the wait; `keep` holds the
    // object until then.
    std::erase_if(entries_, [&](const Ref<GameObject>& e) { return e.lock() == keep; });
}

} // namespace wm
