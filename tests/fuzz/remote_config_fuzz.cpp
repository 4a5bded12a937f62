// The remote configuration document over any bytes: parsed as the client parses a fetched body,
// and what parses is applied to the settings as an activation would apply it.

#include "core/settings/global_settings.h"
#include "fuzz_log_guard.h"
#include "platform/remote_config/remote_config_payload.h"
#include "platform/runtime/runtime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

wm::Runtime& runtime() {
    static std::unique_ptr<wm::Runtime> r = [] {
        wm::fuzz::guardLog();
        return std::make_unique<wm::Runtime>();
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    runtime();
    std::string problem;
    auto values = wm::RemoteConfigPayload::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), problem);
    if (values) wm::GlobalSettings::SetRemoteConfigValues(*values);
    return 0;
}
