/*
 * Start picks the blossom and plays the opening sound, and a touch subscription held between
 * OnEnable and OnDisable plays MainSound on a click. Both sounds go through one SoundManager and
 * carry the component's destroy token.
 */
#include "world/garden_props/flower_standing_controller.h"

#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(FlowerStandingController, [](auto& t) {
    t.field("MainSound", &FlowerStandingController::MainSound);
    t.field("OnShowSound", &FlowerStandingController::OnShowSound);
    t.field("ShowRandomFlower", &FlowerStandingController::ShowRandomFlower);
    t.field("Flowers", &FlowerStandingController::Flowers);
})

void FlowerStandingController::Start() {
    // The first renderer whose object is named "FlowerHead" wins; without one the flower still
    // sounds but keeps its look.
    for (auto* r : gameObject().getComponentsInChildren<SpriteRenderer>(true))
        if (r->gameObject().name() == "FlowerHead") {
            _flowerHead = r;
            break;
        }
    // An empty list must be ruled out first, since the random number is used directly as an index
    // from 0 to size - 1.
    if (auto head = _flowerHead.lock(); head && ShowRandomFlower && !Flowers.empty())
        head->sprite = Flowers[Random::range(0, int(Flowers.size()))];
    _soundManager.PlayOnce(OnShowSound, destroyCancellationToken()).Forget();
}

void FlowerStandingController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FlowerStandingController::TouchInspector_OnTouch);
}

void FlowerStandingController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void FlowerStandingController::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.WasOnlyClicked(transform()))
        _soundManager.PlayOnce(MainSound, destroyCancellationToken()).Forget();
}

} // namespace wm
