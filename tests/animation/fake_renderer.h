#pragma once
// A stand-in renderer for the animation and tween tests: a colour and a named sprite, reached
// through RenderTargets exactly as the real sprite renderer is. Sprites "test/..." listed in
// kFakeSprites exist; every other name does not.

#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <string>

namespace wm::test {

struct FakeSprite {
    std::string name;
};

inline constexpr const char* kFakeSprites[] = {"test/eyes_open", "test/eyes_closed", "test/idle"};

class FakeRenderer : public Component {
public:
    Color color = Color::white();
    FakeSprite sprite{"test/idle"};
};

} // namespace wm::test
