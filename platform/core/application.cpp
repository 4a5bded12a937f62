/*
 * Keeps program-wide settings in one shared state and passes two requests, keeping the screen on
 * and opening a link, to handlers if they are installed. Each request is noted before its handler
 * runs, so it can be read back either way. Nothing here locks, so calls from several threads must
 * be ordered by the callers.
 */
#include "platform/core/application.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace wm {
namespace {
struct AppState {
    bool quit = false;
    int width = 1280, height = 720;
    float dpi = 96;
    bool keepOn = false;
    int urlRequests = 0;
    Application::Handlers handlers;
};
// Created on first use, so code that runs during static initialisation finds it ready.
AppState& state() {
    static AppState s;
    return s;
}
} // namespace

void Application::quit() {
    state().quit = true;
}
bool Application::quitRequested() {
    return state().quit;
}
void Application::resetQuit() {
    state().quit = false;
}
int Application::screenWidth() {
    return state().width;
}
int Application::screenHeight() {
    return state().height;
}
void Application::setScreenSize(int w, int h) {
    // A size that is not positive on both sides leaves the previous one in place.
    if (w <= 0 || h <= 0) return;
    state().width = w;
    state().height = h;
}
float Application::screenDpi() {
    return state().dpi;
}
void Application::setScreenDpi(float dpi) {
    if (dpi > 0) state().dpi = dpi;
}

void Application::setKeepScreenOn(bool on) {
    state().keepOn = on;
    if (state().handlers.keepScreenOn) state().handlers.keepScreenOn(on);
}
bool Application::keepScreenOn() {
    return state().keepOn;
}

bool Application::openUrl(const std::string& url) {
    ++state().urlRequests;
    if (state().handlers.openUrl) return state().handlers.openUrl(url);
    Log::info("open url (no handler): {}", url);
    return false;
}

int Application::openUrlRequests() {
    return state().urlRequests;
}

// Replaces both handlers at once. A new one is not told of an earlier keep-on request; it hears
// the next call.
void Application::setHandlers(Handlers h) {
    state().handlers = std::move(h);
}

WM_PROCESS_STATE_RESET(ApplicationQuit, [] { Application::resetQuit(); })

} // namespace wm
