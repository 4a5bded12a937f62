/*
 * Switches a cloud object, its pictures and its particles separately, so that a puff can still be
 * seen after the pictures are hidden. Each step does nothing when the cloud is gone, and a missing
 * child or renderer is passed over.
 */
#include "characters/own_cloud.h"

#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace wm {

namespace {
void enableRenderer(GameObject* o, bool on) {
    if (!o) return;
    if (auto* r = o->getComponent<SpriteRenderer>()) r->setEnabled(on);
}
} // namespace

void OwnCloud::puff(bool on) const {
    auto cloud = _cloud.lock();
    if (!cloud || cloud->isDestroyed()) return;
    auto* t = cloud->transform().find("cloud_explosion");
    auto* particles = t ? t->gameObject().getComponent<ParticleSystem>() : nullptr;
    if (!particles) return;
    if (on)
        particles->play();
    else
        particles->stop();
}

void OwnCloud::showPictures(bool on) const {
    auto cloud = _cloud.lock();
    if (!cloud || cloud->isDestroyed()) return;
    enableRenderer(cloud.get(), on);
    for (const char* child : {"cloudBack", "shadow"})
        if (auto* t = cloud->transform().find(child)) enableRenderer(&t->gameObject(), on);
}

void OwnCloud::appear() const {
    if (auto cloud = _cloud.lock(); cloud && !cloud->isDestroyed()) cloud->setActive(true);
    puff(true);
}

void OwnCloud::endPuff() const {
    puff(false);
}

void OwnCloud::burst() const {
    // Only the renderers go off; the object stays active so that its particle child can play.
    showPictures(false);
    puff(true);
}

void OwnCloud::vanish() const {
    // The renderers are restored before the object goes off, because appear() activates only the
    // object and would otherwise bring back an invisible cloud.
    showPictures(true);
    if (auto cloud = _cloud.lock(); cloud && !cloud->isDestroyed()) cloud->setActive(false);
}

} // namespace wm
