/*
 * Maps animation properties to their data names and back through one table, and tells which of
 * them jump between keys.
 */
#include "platform/animation/animation_property.h"

#include <array>
#include <utility>

namespace wm {
namespace {
// Both lookups scan this table, so a new property needs a row here; without one its name is not
// recognised and it prints as "?". Names match exactly, including case.
constexpr std::array<std::pair<const char*, AnimationProperty>, 6> kNames{{
    {"position", AnimationProperty::Position},
    {"rotation", AnimationProperty::Rotation},
    {"scale", AnimationProperty::Scale},
    {"color", AnimationProperty::Color},
    {"sprite", AnimationProperty::Sprite},
    {"active", AnimationProperty::Active},
}};
} // namespace

std::optional<AnimationProperty> animationPropertyFromName(const std::string& name) {
    for (auto& [n, p] : kNames)
        if (name == n) return p;
    return std::nullopt;
}

const char* animationPropertyName(AnimationProperty p) {
    for (auto& [n, q] : kNames)
        if (p == q) return n;
    return "?";
}

bool isSteppedProperty(AnimationProperty p) {
    return p == AnimationProperty::Sprite || p == AnimationProperty::Active;
}

} // namespace wm
