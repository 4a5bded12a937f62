#pragma once
// Where nothing can be pinned (a headless run, a platform without a window): every request
// fails with the same message.

#include "platform/pinning/screen_pinning.h"

namespace wm {

class UnavailableScreenPinning final : public ScreenPinning {
public:
    static constexpr const char* kMessage = "screen pinning is not available: there is no window";

    Failure pin() override { return std::string(kMessage); }
    Failure unpin() override { return std::string(kMessage); }
    bool isPinned() const override { return false; }
};

} // namespace wm
