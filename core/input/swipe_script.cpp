/*
 * Reads the raw touch list each frame, without TouchInspector, and follows only its first entry.
 * Time and position are stored at Began and used at Ended to work out one push on the soft body.
 */
#include "core/input/swipe_script.h"

#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/softbody/jelly_sprite.h"

namespace wm {

WM_REGISTER_COMPONENT(SwipeScript, [](auto& t) { t.field("throwForce", &SwipeScript::throwForce); })

void SwipeScript::Start() {
    _jelly = gameObject().getComponent<JellySprite>();
}

void SwipeScript::Update() {
    auto& runtime = Runtime::current();
    const auto& touches = runtime.input().touches();
    if (touches.empty()) return;
    const Touch& first = touches.front();
    float now = float(runtime.clock().time());
    if (first.phase == TouchPhase::Began) {
        touchTimeStart = now;
        startPos = first.position;
    }
    if (first.phase != TouchPhase::Ended) return;
    touchTimeFinish = now;
    timeInterval = touchTimeFinish - touchTimeStart;
    endPos = first.position;
    direction = startPos - endPos;
    // A touch that began and ended at the same moment has no speed to throw with.
    if (timeInterval <= 0) return;
    // The minus turns start-minus-end into the way the finger went: 200 pixels right in 0.5 s with
    // a throwForce of 0.3 gives a force of 120 to the right.
    if (auto jelly = _jelly.lock()) jelly->addForce(-direction / timeInterval * throwForce);
}

} // namespace wm
