// The --input file reader over any bytes; a script that reads is played into a running game.

#include "fuzz_log_guard.h"
#include "platform/input/input_script.h"
#include "platform/runtime/runtime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::int64_t kFramesPlayed = 120;

wm::Runtime& runtime() {
    static std::unique_ptr<wm::Runtime> r = [] {
        wm::fuzz::guardLog();
        return std::make_unique<wm::Runtime>();
    }();
    return *r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script =
        wm::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    auto& rt = runtime();
    for (std::int64_t frame = 1; frame <= kFramesPlayed; ++frame) {
        script->feed(frame, rt.input());
        rt.frame(1.0 / 60.0);
    }
    return 0;
}
