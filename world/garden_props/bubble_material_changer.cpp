/*
 * Polls the sun once a frame and, when its IsUp differs from the value last seen, hands the new
 * look to the particle controller.
 */
#include "world/garden_props/bubble_material_changer.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(BubbleMaterialChanger,
                      [](auto& t) { t.field("Sun", &BubbleMaterialChanger::Sun); })

void BubbleMaterialChanger::Start() {
    _particleController = gameObject().getComponent<MovingParticleController>();
    if (!Sun)
        Log::warning("'{}': BubbleMaterialChanger has no sun to follow; it keeps the bubbles",
                     gameObject().path());
}

void BubbleMaterialChanger::Update() {
    auto sun = Sun.lock();
    auto particles = _particleController.lock();
    // Leaving before _sunIsUpLast is stored keeps a change pending, so it is applied once both
    // objects are there.
    if (!sun || !particles) return;
    if (sun->IsUp != _sunIsUpLast) {
        if (sun->IsUp)
            particles->SetBubbleMaterial();
        else
            particles->SetStarMaterial();
    }
    _sunIsUpLast = sun->IsUp;
}

} // namespace wm
