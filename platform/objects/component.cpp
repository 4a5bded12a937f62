/*
 * Implements what the components share: a live count, the type name and the enabled switch.
 * setEnabled changes the flag first and tells the World only when there is one and the owner is
 * live.
 */
#include "platform/objects/component.h"

#include "platform/objects/game_object.h"
#include "platform/objects/world.h"

#include <atomic>

namespace wm {

namespace detail {
std::atomic<std::size_t> g_componentCount{0};
}

Component::Component() : id_(nextInstanceId()) {
    ++detail::g_componentCount;
}

Component::~Component() {
    --detail::g_componentCount;
}

Transform& Component::transform() const {
    return owner_->transform();
}

namespace {
Component::TypeNameLookup g_typeNameLookup = nullptr;
}

void Component::setTypeNameLookup(TypeNameLookup lookup) {
    g_typeNameLookup = lookup;
}

const std::string& Component::typeName() const {
    static const std::string unnamed = "Component";
    // The fallback is not cached, so a lookup installed later still takes effect.
    if (!g_typeNameLookup) return unnamed;
    // Keeps a pointer, so the lookup must return a string that outlives the component.
    if (!typeName_) typeName_ = &g_typeNameLookup(*this);
    return *typeName_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    auto* world = World::tryCurrent();
    if (!world || !owner_ || !owner_->isLive()) return;
    if (enabled)
        world->enableComponent(*this);
    else
        world->disableComponent(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->isLive() && owner_->activeInHierarchy();
}

} // namespace wm
