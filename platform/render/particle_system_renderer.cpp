/*
 * Turns the live particles of the system on the same object into one sprite draw each. The
 * particle system owns the simulation and answers for position, size and colour, while this
 * renderer converts those to pixels and reports the area they cover for culling.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/objects/game_object.h"
#include "platform/render/atlas_library.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(ParticleSystemRenderer, [](auto& t) {
    t.field("material", &ParticleSystemRenderer::material);
    registerRendererFields(t);
})

ParticleSystem* ParticleSystemRenderer::system() const {
    // Looked up on each call rather than stored, so it can be null; bounds and draw both handle
    // that.
    return gameObject().getComponent<ParticleSystem>();
}

Rect ParticleSystemRenderer::bounds() const {
    Vec2 here = transform().position().xy();
    auto* ps = system();
    // With nothing to draw, the bounds shrink to a point at the object.
    if (!ps || ps->particles().empty()) return {here, here};
    Rect r{ps->toWorld(ps->particles()[0].position), ps->toWorld(ps->particles()[0].position)};
    float half = 0;
    for (auto& p : ps->particles()) {
        Vec2 w = ps->toWorld(p.position);
        r.min = {std::min(r.min.x, w.x), std::min(r.min.y, w.y)};
        r.max = {std::max(r.max.x, w.x), std::max(r.max.y, w.y)};
        half = std::max(half, ps->sizeOf(p));
    }
    // Half the diagonal: a turned particle reaches past half its side.
    half *= ps->sizeScale() * 0.7072f;
    return {r.min - Vec2{half, half}, r.max + Vec2{half, half}};
}

void ParticleSystemRenderer::draw(RenderContext& context) {
    auto* ps = system();
    if (!ps || ps->particles().empty()) return;
    const Sprite& sprite = material ? material : AtlasLibrary::white();
    float longest = float(std::max(sprite.w, sprite.h));
    // The longer side becomes 1: a 64 by 32 sprite gives (1, 0.5), so a particle of size 2 is
    // drawn 2 by 1 world units.
    Vec2 aspect{float(sprite.w) / longest, float(sprite.h) / longest};
    Vec2 ppu = context.view.scale();
    float scale = ps->sizeScale();
    bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
    // Local particles turn with the object; world-space ones keep their own rotation once born.
    float turn = local ? transform().rotation() : 0;
    for (auto& p : ps->particles()) {
        SpriteQuad q;
        float size = ps->sizeOf(p) * scale;
        q.position = context.view.toPixels(ps->toWorld(p.position));
        q.size = {size * aspect.x * ppu.x, size * aspect.y * ppu.y};
        q.rotation = p.rotation + turn;
        q.color = ps->colorOf(p);
        context.backend.drawSprite(sprite, q);
    }
}

} // namespace wm
