#pragma once
// The seam between the frame loop and the screen: a window fed by SDL, or an offscreen frame.

#include <memory>
#include <string>

namespace wm {

class Input;
class RenderBackend;
struct HostOptions;

class Display {
public:
    virtual ~Display() = default;
    // Moves pending window events into `input`; false when the user closed the window.
    virtual bool pumpEvents(Input& input) = 0;
    // Shows the frame that the render phase drew.
    virtual void present() = 0;
    // Writes the last frame as PNG; false when there is nothing to write.
    virtual bool screenshot(const std::string& file) = 0;
    // Wall-clock seconds since the previous call (the headless display always says 1/60).
    virtual double frameSeconds() = 0;
    // What the render phase draws on; null when this display cannot draw.
    virtual RenderBackend* renderBackend() = 0;
    // False while the player cannot see the game (hidden, minimised, another window in front).
    virtual bool inView() const { return true; }
    // Brings the window to the front (a second launch asked for it).
    virtual void raise() {}
    // Blocks briefly while nothing is shown, so a paused game does not spin a core.
    virtual void idle() {}
};

std::unique_ptr<Display> makeHeadlessDisplay(const HostOptions& options);
// Null, with the reason logged, when no window can be opened (no display to open it on among
// them: SDL would otherwise fall back to an invisible offscreen window).
std::unique_ptr<Display> makeSdlDisplay(const HostOptions& options);

} // namespace wm
