#pragma once
// A value that differs between platforms, as scene data writes it:
// {"Android": "...", "Ios": "..."}. This platform reads the Android one.

#include "platform/scene/field_codec.h"

#include <string>

namespace wm {

struct PlatformOption {
    std::string Android;
    std::string Ios;

    const std::string& GetValue() const { return Android; }
};

template <>
struct FieldCodec<PlatformOption> {
    static const char* typeName() { return "platform option"; }
    static bool read(const Json& j, PlatformOption& out, LoadContext& ctx);
};

} // namespace wm
