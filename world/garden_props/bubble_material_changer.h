#pragma once
// Bubbles by day, stars by night: switches the particle look of the MovingParticleController on
// its object within a frame of the sun setting or rising. The sun starts up, so the first frame
// already shows bubbles.

#include "platform/objects/component.h"
#include "world/garden_props/moving_particle_controller.h"
#include "world/sun_moon/sun_controller.h"

namespace wm {

class BubbleMaterialChanger : public Component {
public:
    Ref<SunController> Sun;

protected:
    void Start() override;
    void Update() override;

private:
    bool _sunIsUpLast = false;
    Ref<MovingParticleController> _particleController;
};

} // namespace wm
