#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/host/display.h"
#include "platform/host/host_options.h"
#include "platform/render/offscreen_render_backend.h"

namespace wm {

namespace {
// Draws every frame into memory with the software renderer, so a headless run exercises the
// same drawing code as the window and can write a screenshot.
class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(const HostOptions& o)
        : backend_(OffscreenRenderBackend::create(o.width, o.height)) {
        Application::setScreenSize(o.width, o.height);
    }
    bool pumpEvents(Input&) override { return true; }
    void present() override {}
    bool screenshot(const std::string& file) override {
        Image frame;
        if (!backend_ || !backend_->readPixels(frame)) return false;
        std::string error;
        if (!frame.savePng(file, error)) {
            Log::error("cannot write the screenshot {}: {}", file, error);
            return false;
        }
        Log::info("screenshot written to {}", file);
        return true;
    }
    double frameSeconds() override { return 1.0 / 60.0; }
    RenderBackend* renderBackend() override { return backend_.get(); }

private:
    std::unique_ptr<OffscreenRenderBackend> backend_;
};
} // namespace

std::unique_ptr<Display> makeHeadlessDisplay(const HostOptions& options) {
    return std::make_unique<HeadlessDisplay>(options);
}

} // namespace wm
