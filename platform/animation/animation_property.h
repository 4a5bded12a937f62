#pragma once
// What a keyframe track animates. Transform values are local (relative to the parent).

#include <optional>
#include <string>

namespace wm {

enum class AnimationProperty { Position, Rotation, Scale, Color, Sprite, Active };

// "position", "rotation", "scale", "color", "sprite", "active"; nothing for another name.
std::optional<AnimationProperty> animationPropertyFromName(const std::string& name);
const char* animationPropertyName(AnimationProperty p);
// Sprite and active jump from key to key; the others interpolate linearly.
bool isSteppedProperty(AnimationProperty p);

} // namespace wm
