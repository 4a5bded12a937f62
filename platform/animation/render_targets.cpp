/*
 * Keeps two process-wide lists of type-erased accessors, one for colours and one for sprites, and
 * hands out handles that pair a component with the accessor that accepted it. Registration appends
 * to a list, and a lookup walks an object's components against that list. A handle then reads and
 * writes through its accessor, locking a weak reference on each call, so it may outlive its
 * component.
 */
#include "platform/animation/render_targets.h"

#include "platform/objects/game_object.h"

namespace wm {
namespace {

// Function-local so registrations from other static initialisers find them built.
std::vector<std::shared_ptr<const RenderTargets::ColorAccess>>& colorAccesses() {
    static std::vector<std::shared_ptr<const RenderTargets::ColorAccess>> v;
    return v;
}
std::vector<std::shared_ptr<const RenderTargets::SpriteAccess>>& spriteAccesses() {
    static std::vector<std::shared_ptr<const RenderTargets::SpriteAccess>> v;
    return v;
}

// Component order decides before registration order: with accessors registered for A and then B,
// an object holding B and then A yields a handle to B.
template <class Handle, class Access>
Handle findIn(GameObject& object, const std::vector<std::shared_ptr<const Access>>& accesses) {
    for (auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        for (auto& a : accesses)
            if (a->accepts(*c)) return Handle(*c, a);
    }
    return Handle();
}

} // namespace

RenderTargets::ColorHandle::ColorHandle(Component& c, std::shared_ptr<const ColorAccess> a)
    : component_(c.weak_from_this()), access_(std::move(a)) {}

bool RenderTargets::ColorHandle::valid() const {
    auto c = component_.lock();
    return c && access_ && !c->isDestroyed();
}

Color RenderTargets::ColorHandle::get() const {
    auto c = component_.lock();
    return c && access_ ? access_->get(*c) : Color::white();
}

void RenderTargets::ColorHandle::set(Color color) const {
    auto c = component_.lock();
    if (c && access_ && !c->isDestroyed()) access_->set(*c, color);
}

RenderTargets::SpriteHandle::SpriteHandle(Component& c, std::shared_ptr<const SpriteAccess> a)
    : component_(c.weak_from_this()), access_(std::move(a)) {}

bool RenderTargets::SpriteHandle::valid() const {
    auto c = component_.lock();
    return c && access_ && !c->isDestroyed();
}

// Needs only the accessor, so a name can still be looked up after the component has gone; a
// default-made handle resolves nothing.
std::optional<std::any> RenderTargets::SpriteHandle::resolve(const std::string& name) const {
    return access_ ? access_->resolve(name) : std::nullopt;
}

std::any RenderTargets::SpriteHandle::get() const {
    auto c = component_.lock();
    return c && access_ ? access_->get(*c) : std::any();
}

void RenderTargets::SpriteHandle::set(const std::any& sprite) const {
    auto c = component_.lock();
    if (c && access_ && !c->isDestroyed()) access_->set(*c, sprite);
}

RenderTargets::ColorHandle RenderTargets::findColor(GameObject& object) {
    return findIn<ColorHandle>(object, colorAccesses());
}

RenderTargets::SpriteHandle RenderTargets::findSprite(GameObject& object) {
    return findIn<SpriteHandle>(object, spriteAccesses());
}

// Handles share ownership of the accessor, so growth of the list, which moves its elements, leaves
// existing handles intact.
void RenderTargets::addColorAccess(ColorAccess access) {
    colorAccesses().push_back(std::make_shared<const ColorAccess>(std::move(access)));
}

void RenderTargets::addSpriteAccess(SpriteAccess access) {
    spriteAccesses().push_back(std::make_shared<const SpriteAccess>(std::move(access)));
}

} // namespace wm
