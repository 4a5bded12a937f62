#pragma once
// Whether the quit panel or the child lock's unlock panel is showing. The game manager keeps
// these up to date; the banner rule reads them, so the settings need not know the shell.

namespace wm {

struct PanelVisibility {
    static inline bool IsQuitScreenVisible = false;
    static inline bool IsUnlockedPanelVisible = false;
};

} // namespace wm
