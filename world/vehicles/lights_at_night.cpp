#include "world/vehicles/lights_at_night.h"

#include "core/helpers/nimbus_helper.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "world/sun_moon/sun_controller.h"
#include "world/vehicles/car_light_controller.h"

namespace wm {

WM_REGISTER_COMPONENT_NO_FIELDS(LightsAtNight)

void LightsAtNight::Start() {
    if (auto* sun = NimbusHelper::FindInActiveObjectByName("sun"))
        _sun = sun->getComponent<SunController>();
    // By day the light keeps what the scene gave it; at night it comes on.
    if (nightNow().value_or(false))
        if (auto* light = gameObject().getComponent<CarLightController>())
            light->SetLightsQuietly(true);
    _night = nightNow();
}

// Night is coming from the moment the sun starts to set, as the landscape's tint has it.
std::optional<bool> LightsAtNight::nightNow() const {
    auto sun = _sun.lock();
    if (!sun || sun->isDestroyed()) return std::nullopt;
    return sun->isMoving() ? sun->IsUp : !sun->IsUp;
}

void LightsAtNight::Update() {
    auto night = nightNow();
    if (!night || night == _night) return;
    _night = night;
    if (auto* light = gameObject().getComponent<CarLightController>())
        light->SetLightsQuietly(*night);
}

} // namespace wm
