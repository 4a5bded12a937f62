#pragma once
// A box of firework rockets on the ground: a trigger (a tap) sends one rocket up to a random
// point of the sky, where it bursts; only a few fly at once.

#include "core/behaviours/i_behaviour.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <vector>

namespace wm {

class FireworkLauncher : public Component, public IBehaviour {
public:
    TemplateRef Rocket;
    int MaxRockets = 3;
    Vec2 SkyMin{-6, 1.5f}; // the burst points are drawn in this box
    Vec2 SkyMax{6, 4};

    Task<> Run() override;
    // The rocket sent, or null when too many are flying.
    GameObject* Launch();
    int flying();

private:
    std::vector<Ref<GameObject>> _flying;
    int _launched = 0;
};

} // namespace wm
