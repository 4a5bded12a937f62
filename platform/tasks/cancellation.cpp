/*
 * Runs registered callbacks once, on the first cancel(), through state shared by a source and its
 * tokens.
 */
#include "platform/tasks/cancellation.h"

#include <algorithm>

namespace wm {

int CancellationToken::registerCallback(std::function<void()> callback) const {
    if (!state_) return 0;
    if (state_->cancelled) {
        callback();
        // Real ids start at 1, so 0 tells unregister() there is nothing to remove.
        return 0;
    }
    int id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::unregister(int id) const {
    if (!state_ || id == 0) return;
    auto& cbs = state_->callbacks;
    cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](auto& p) { return p.first == id; }),
              cbs.end());
}

void CancellationSource::cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    // Moved out first, so callbacks may register or unregister without changing the list being
    // walked.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& [id, cb] : callbacks)
        cb();
}

} // namespace wm
