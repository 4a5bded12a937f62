#include "platform/core/application.h"
#include "platform/host/display.h"
#include "platform/host/host_options.h"

namespace wm {

namespace {
class HeadlessDisplay final : public Display {
public:
    explicit HeadlessDisplay(const HostOptions& o) { Application::setScreenSize(o.width, o.height); }
    bool pumpEvents(Input&) override { return true; }
    void present() override {}
    bool screenshot(const std::string&) override { return false; }
    double frameSeconds() override { return 1.0 / 60.0; }
};
} // namespace

std::unique_ptr<Display> makeHeadlessDisplay(const HostOptions& options) {
    return std::make_unique<HeadlessDisplay>(options);
}

} // namespace wm
