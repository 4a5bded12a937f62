/*
 * Answers a finished tap that met neither an object nor the UI with a burst of particles and a
 * random note. The handler filters the touch first, then moves the shared particle system to the
 * spot and plays the note. The subscription lasts from OnEnable to OnDisable.
 */
#include "core/behaviours/empty_touch_answer.h"

#include "core/input/touch_inspector.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_system.h"

#include <algorithm>

namespace wm {

WM_REGISTER_COMPONENT(EmptyTouchAnswer, [](auto& t) {
    t.field("Sparkle", &EmptyTouchAnswer::Sparkle);
    t.field("Notes", &EmptyTouchAnswer::Notes);
    t.field("SparkleCount", &EmptyTouchAnswer::SparkleCount);
    t.field("Volume", &EmptyTouchAnswer::Volume);
})

void EmptyTouchAnswer::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &EmptyTouchAnswer::TouchInspector_OnTouch);
}

void EmptyTouchAnswer::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void EmptyTouchAnswer::TouchInspector_OnTouch(TouchInfo& touch) {
    if (touch.Phase != TouchPhase::Ended || touch.IsSwipe) return;
    // Both ends must be free, so a touch that begins on an object and slides off it gets no
    // answer.
    if (!touch.StartInstancesIds.empty() || !touch.EndInstancesIds.empty()) return;
    if (overUi(touch.StartPosition) || overUi(touch.EndPosition))
        return; // buttons answer themselves
    sparkleAt(touch.EndPositionWorldPoint());
    if (!Notes.empty()) {
        auto& note = Notes[std::size_t(Random::range(0, int(Notes.size())))];
        _soundManager.PlayOnce(note, destroyCancellationToken(), std::clamp(Volume, 0.f, 1.f))
            .Forget();
    }
}

bool EmptyTouchAnswer::overUi(Vec3 pixels) {
    // Without a UI system nothing can cover the point, so the touch counts as free.
    auto* ui = UiSystem::current();
    return ui && ui->raycast({pixels.x, pixels.y});
}

void EmptyTouchAnswer::sparkleAt(Vec2 world) {
    auto sparkle = Sparkle.lock();
    if (!sparkle) return;
    auto& t = sparkle->transform();
    // The system keeps its own z, and with it its depth in the scene.
    t.setPosition({world.x, world.y, t.position().z});
    // A count of 0 still gives one particle, and 500 gives 64.
    sparkle->emit(std::clamp(SparkleCount, 1, 64));
}

} // namespace wm
