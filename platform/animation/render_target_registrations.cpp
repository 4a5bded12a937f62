// The game's renderers as animation and tween targets: the colour and sprite of sprite renderers
// and of soft-body mesh renderers. Sprite keys are looked up in the atlases without the
// placeholder, so a missing sprite is reported by the animation that names it.

#include "platform/animation/render_targets.h"
#include "platform/render/atlas_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace wm {
namespace {

std::optional<Sprite> findSprite(const std::string& name) {
    return AtlasLibrary::instance().find(name);
}

template <class R>
void addRenderer() {
    RenderTargets::addColor<R>([](R& r) { return r.color; }, [](R& r, Color c) { r.color = c; });
    RenderTargets::addSprite<R, Sprite>(
        findSprite, [](R& r) { return r.sprite; }, [](R& r, const Sprite& s) { r.sprite = s; });
}

const bool registered = [] {
    addRenderer<SpriteRenderer>();
    addRenderer<MeshRenderer>();
    return true;
}();

} // namespace
} // namespace wm
