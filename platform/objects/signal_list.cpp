/*
 * Treats each handler list as immutable: a change copies the current list, edits the copy and
 * swaps it in, so a snapshot taken earlier stays intact while it is walked.
 */
#include "platform/objects/signal_list.h"

#include "platform/core/log.h"
#include "platform/objects/component.h"

#include <algorithm>

namespace wm {

SignalList::SignalList(std::shared_ptr<const void> first) : state_(std::make_shared<State>()) {
    state_->list.store(
        std::make_shared<const Entries>(Entries{Entry{0, std::move(first), {}, nullptr, false}}));
}

int SignalList::add(std::shared_ptr<const void> handler, const std::weak_ptr<const void>& owner,
                    const Component* component) {
    int id = state_->nextId++;
    // Recorded now because an empty weak pointer looks just like one whose owner has died; without
    // the flag, handlers that never had an owner would be skipped.
    bool guarded = !owner.expired();
    auto& list = state_->list;
    auto old = list.load();
    for (;;) {
        auto next = std::make_shared<Entries>(*old);
        next->push_back(Entry{id, handler, owner, component, guarded});
        // A failed exchange reloads `old`, so the next pass copies the newer list and no
        // concurrent change is lost.
        if (list.compare_exchange_weak(old, std::move(next))) return id;
    }
}

void SignalList::remove(int id) {
    if (id == 0) return;
    auto& list = state_->list;
    auto old = list.load();
    for (;;) {
        auto next = std::make_shared<Entries>(*old);
        std::erase_if(*next, [&](const Entry& e) { return e.id == id; });
        if (list.compare_exchange_weak(old, std::move(next))) return;
    }
}

bool SignalList::skipped(const Entry& e) {
    return e.guarded && (e.owner.expired() || (e.component && e.component->isDestroyed()));
}

void SignalList::reportFailure(const std::exception& e) {
    Log::error("an event handler failed: {}", e.what());
}

} // namespace wm
