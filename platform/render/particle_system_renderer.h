#pragma once
// Draws the particles of the ParticleSystem on the same object: each one its material sprite,
// tinted with the particle's colour, its larger side the particle's size.

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace wm {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    Sprite material; // a white square when empty

    void setMaterial(Sprite sprite) { material = std::move(sprite); }
    Rect bounds() const override;
    void draw(RenderContext& context) override;

private:
    ParticleSystem* system() const;
};

} // namespace wm
