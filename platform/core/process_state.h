#pragma once
// Process-wide state (the settings record, registries, navigation, once-per-run flags, the
// random generator) goes back to its start values whenever a Runtime is made, so every run in a
// process, and every test, starts as the first run of a fresh process would. Whoever holds such
// state registers its reset once, next to the state:
//
//   WM_PROCESS_STATE_RESET(GlobalSettings, [] { GlobalSettings::ResetToInitialValues(); })
//
// A reset must not depend on another one: they run in no particular order. State that the host
// sets up before it makes the Runtime (resource folders, loaded atlases, the screen size, the
// desktop handlers) is not process state in this sense and is left alone.

namespace wm {

using ProcessStateReset = void (*)();

void registerProcessStateReset(const char* name, ProcessStateReset reset);

// Runs every registered reset; the Runtime's constructor calls it.
void resetProcessState();

} // namespace wm

#define WM_PROCESS_STATE_RESET(Name, ...)                                                          \
    static const bool wm_process_state_reset_##Name =                                              \
        (::wm::registerProcessStateReset(#Name, __VA_ARGS__), true);
