/*
 * Collects reset functions in one process-wide list and runs them all in a single pass.
 */
#include "platform/core/process_state.h"

#include <vector>

namespace wm {

namespace {

struct ResetEntry {
    const char* name;
    ProcessStateReset reset;
};

// Function-local, so a registration made during another file's static initialisation still finds a
// constructed vector.
std::vector<ResetEntry>& resets() {
    static std::vector<ResetEntry> r;
    return r;
}

} // namespace

void registerProcessStateReset(const char* name, ProcessStateReset reset) {
    resets().push_back({name, reset});
}

void resetProcessState() {
    for (auto& r : resets())
        r.reset();
}

} // namespace wm
