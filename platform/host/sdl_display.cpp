#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/host/display.h"
#include "platform/host/host_options.h"
#include "platform/input/input.h"
#include "platform/pinning/sdl_screen_pinning.h"
#include "platform/render/sdl_render_backend.h"

#include <SDL.h>
#include <cstring>

namespace wm {

namespace {

// SDL falls back to an invisible offscreen window when there is no display; a player would see
// nothing at all, so only a run that asks for such a driver by name gets one.
bool invisibleDriverUnasked() {
    // Before the video subsystem has started there is no current driver, and the result is false.
    // With the driver "dummy", SDL_VIDEODRIVER=dummy gives false and an unset variable gives true.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return invisible && !(asked && std::strcmp(asked, driver) == 0);
}

// The Android back button counts as Escape. Keys not listed share Key::Other, so the game cannot
// tell them apart.
Key keyFromSdl(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_F11:
        return Key::F11;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::Other;
    }
}

class SdlDisplay final : public Display {
public:
    bool open(const HostOptions& o) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error("cannot start video: {}", SDL_GetError());
            return false;
        }
        if (invisibleDriverUnasked()) {
            Log::error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset?); "
                       "use --headless to run without a window");
            return false;
        }
        // Touch screens report both touches and synthetic mouse events; keep them apart.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        window_ = SDL_CreateWindow("Wobbly Meadow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                       (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
        if (!window_) {
            Log::error("cannot open a window: {}", SDL_GetError());
            return false;
        }
        pinning_ = std::make_shared<SdlScreenPinning>(window_);
        ScreenPinning::install(pinning_);
        // Sprite masks draw through render targets; every usual renderer has them.
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        // Each fallback asks for less: first render targets are no longer required, then the
        // software renderer is taken without vsync.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Log::error("cannot create a renderer: {}", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            Log::info("drawing with SDL's {} renderer", info.name ? info.name : "unknown");
        backend_ = std::make_unique<SdlRenderBackend>(renderer_);
        // Reading pixels back on every present is slow, so it is done only when the options name a
        // screenshot file.
        captureFrames_ = !o.screenshotFile.empty();
        updateSize();
        // Starts the clock here; from its initial 0, the first frameSeconds() would measure from
        // the counter's origin.
        last_ = SDL_GetPerformanceCounter();
        return true;
    }

    // The renderer goes before the window it draws to, and the null checks cover an open() that
    // stopped halfway.
    ~SdlDisplay() override {
        backend_.reset(); // its textures belong to the renderer
        ScreenPinning::install(nullptr);
        pinning_.reset(); // gives the keyboard and the desktop back before the window goes
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Returns false once the game should end. handle() stands first in the && so that events
    // behind a quit are still delivered. The close refusal is reset on each call, so it covers a
    // quit only within the same batch.
    bool pumpEvents(Input& input) override {
        SDL_Event e;
        bool open = true;
        closeRefused_ = false;
        while (SDL_PollEvent(&e))
            open = handle(e, input) && open;
        return open;
    }

    void present() override {
        // After presenting, the back buffer's content is undefined: keep a copy now.
        if (captureFrames_) backend_->readPixels(lastFrame_);
        SDL_RenderPresent(renderer_);
    }

    // Saves the copy that the last present() made; without capturing, that copy is empty and the
    // result is false.
    bool screenshot(const std::string& file) override {
        if (lastFrame_.empty()) return false;
        std::string error;
        if (!lastFrame_.savePng(file, error)) {
            Log::error("cannot write the screenshot {}: {}", file, error);
            return false;
        }
        Log::info("screenshot written to {}", file);
        return true;
    }

    RenderBackend* renderBackend() override { return backend_.get(); }

    bool inView() const override { return shown_ && focused_; }

    void raise() override {
        // Raising deals with stacking and focus, so a minimized window is restored first.
        if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }

    void idle() override {
        // With a null event SDL leaves the event in the queue, so the next pumpEvents() still
        // receives it; the wait ends after about 50 ms at the latest.
        SDL_WaitEventTimeout(nullptr, 50);
        // Time spent away is not game time: the first frame back must not jump.
        last_ = SDL_GetPerformanceCounter();
    }

    // Each call restarts the measurement, so call it once per frame. At 1,000,000 ticks per
    // second, a difference of 16,000 gives 0.016 s.
    double frameSeconds() override {
        auto now = SDL_GetPerformanceCounter();
        double s = double(now - last_) / double(SDL_GetPerformanceFrequency());
        last_ = now;
        return s;
    }

private:
    // Pixels, not points: on a high-DPI screen the drawable is larger than the window.
    void updateSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Application::setScreenSize(w, h);
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A window 1280 units wide with 2560 pixels of output gives 2.0; a width of zero falls
        // back to 1.0 rather than dividing by it.
        pixelScale_ = ww > 0 ? float(w) / float(ww) : 1.0f;
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        // Uses the scale computed above, so 110 DPI at scale 2 becomes 220. If SDL cannot tell the
        // DPI, the earlier setting stays.
        if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
            Application::setScreenDpi(ddpi * pixelScale_);
    }

    // Window coordinates (top-left origin, points) to pixels with the origin bottom-left.
    Vec2 toPixels(float x, float y) const {
        // At scale 2 and a screen height of 1440, a click at (100, 50) becomes (200, 1340).
        return {x * pixelScale_, float(Application::screenHeight()) - y * pixelScale_};
    }
    // SDL gives finger positions as fractions from 0 to 1 of the window, so pixelScale_ plays no
    // part. On a 2560 by 1440 screen, (0.5, 0.25) becomes (1280, 1080).
    Vec2 fingerToPixels(float nx, float ny) const {
        return {nx * float(Application::screenWidth()),
                (1.0f - ny) * float(Application::screenHeight())};
    }

    bool handle(const SDL_Event& e, Input& input) {
        switch (e.type) {
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Render-target pixels are gone: the static layer is drawn again.
            if (backend_) backend_->forgetLayer();
            break;
        // A close of the window (its box, the shortcut) arrives as a window event followed by
        // a quit; a quit on its own (a signal) still ends the game.
        case SDL_QUIT:
            return closeRefused_;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && ScreenPinning::refuseClose())
                closeRefused_ = true;
            handleWindow(e.window.event, input);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.pointerDown(toPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                input.pointerUp(toPixels(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            input.pointerMove(toPixels(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            input.touchDown(int(e.tfinger.fingerId), fingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.touchMove(int(e.tfinger.fingerId), fingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            input.touchUp(int(e.tfinger.fingerId), fingerToPixels(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11 && !pinning_->isPinned()) toggleFullscreen();
            input.keyPress(keyFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP:
            input.keyRelease(keyFromSdl(e.key.keysym.sym));
            break;
        default:
            break;
        }
        return true;
    }

    void handleWindow(Uint8 event, Input& input) {
        switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Without focus the matching up event may never arrive, and a finger or button would
            // stay held.
            input.releaseAll();
            focused_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            input.releaseAll();
            shown_ = false;
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            shown_ = true;
            break;
        default:
            break;
        }
    }

    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Applied at once, so positions use the new size without waiting for the size event.
        updateSize();
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<SdlScreenPinning> pinning_;
    bool closeRefused_ = false;
    std::unique_ptr<SdlRenderBackend> backend_;
    Image lastFrame_;
    bool captureFrames_ = false;
    Uint64 last_ = 0;
    float pixelScale_ = 1;
    // A new window counts as seen: some window managers never send the first focus event.
    bool shown_ = true;
    bool focused_ = true;
};

} // namespace

// Returns null when open() fails; the reason has been logged by then, and the half-opened display
// is destroyed.
std::unique_ptr<Display> makeSdlDisplay(const HostOptions& options) {
    auto d = std::make_unique<SdlDisplay>();
    if (!d->open(options)) return nullptr;
    return d;
}

} // namespace wm
