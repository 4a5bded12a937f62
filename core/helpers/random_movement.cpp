/*
 * Drifts an object by a stored velocity. Update advances two timers, lets the view's edges and
 * then chance set the direction fields, redraws the velocity when due and moves the object. A turn
 * alters only the direction fields, so the object holds its old course until the next pickSpeed.
 */
#include "core/helpers/random_movement.h"

#include "platform/camera/camera.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(RandomMovement, [](auto& t) {
    t.field("DirectionHorizontal", &RandomMovement::DirectionHorizontal);
    t.field("DirectionVertical", &RandomMovement::DirectionVertical);
    t.field("VelocityXMin", &RandomMovement::VelocityXMin);
    t.field("VelocityXMax", &RandomMovement::VelocityXMax);
    t.field("VelocityYMin", &RandomMovement::VelocityYMin);
    t.field("VelocityYMax", &RandomMovement::VelocityYMax);
    t.field("MinY", &RandomMovement::MinY);
    t.field("MaxY", &RandomMovement::MaxY);
    t.field("ConstantRotation", &RandomMovement::ConstantRotation);
    t.field("RotateDuringMove", &RandomMovement::RotateDuringMove);
})

void RandomMovement::Start() {
    // Directions already set are kept; a missing vertical one comes out as Down about one time in
    // three.
    if (!DirectionHorizontal)
        DirectionHorizontal =
            Random::range(0, 100) % 2 == 0 ? DirectionEnum::Right : DirectionEnum::Left;
    if (!DirectionVertical)
        DirectionVertical =
            Random::range(0, 100) % 3 == 0 ? DirectionEnum::Down : DirectionEnum::Up;
}

void RandomMovement::Update() {
    float dt = Runtime::current().clock().deltaTime();
    _inOneDirectionTimer += dt;
    _randomDirectionChangerTimer += dt;
    turnAtEdges();
    turnAtRandom();
    float speedSquared = _movement.x * _movement.x + _movement.y * _movement.y;
    // A velocity of practically zero is replaced at once instead of after the half second.
    if (_inOneDirectionTimer > _inOneDirectionTimerSetpointInSec || speedSquared < 1e-10f)
        pickSpeed();
    transform().translate(_movement * dt);
}

void RandomMovement::turnAtEdges() {
    Vec2 world = transform().position().xy();
    auto* cam = Camera::main();
    // Without a camera the middle of the view stands in, so only MinY and MaxY can turn the
    // object.
    Vec2 v = cam ? cam->worldToViewportPoint(world) : Vec2{0.5f, 0.5f};
    // The direction is set rather than flipped, so repeating the test while the object is still
    // outside gives the same answer.
    if (v.x > 1) DirectionHorizontal = DirectionEnum::Left;
    if (v.x < 0) DirectionHorizontal = DirectionEnum::Right;
    if (v.y > 1 || world.y > MaxY) DirectionVertical = DirectionEnum::Down;
    if (v.y < 0 || world.y < MinY) DirectionVertical = DirectionEnum::Up;
}

void RandomMovement::turnAtRandom() {
    if (_randomDirectionChangerTimer <= _randomDirectionChangerTimerSetpointInSec) return;
    _randomDirectionChangerTimer = 0;
    if (Random::range(0, 100) % 2 == 1)
        DirectionVertical =
            DirectionVertical == DirectionEnum::Up ? DirectionEnum::Down : DirectionEnum::Up;
    else
        DirectionHorizontal = DirectionHorizontal == DirectionEnum::Right ? DirectionEnum::Left
                                                                          : DirectionEnum::Right;
}

// The ranges give sizes and the direction fields give signs: 2 and 1 with Left and Up make (-2,
// 1), a heading of about 153 degrees before ConstantRotation.
void RandomMovement::pickSpeed() {
    _inOneDirectionTimer = 0;
    float vx = Random::range(VelocityXMin, VelocityXMax);
    float vy = Random::range(VelocityYMin, VelocityYMax);
    if (_moveFaster) {
        vx *= 3;
        vy *= 3;
    }
    _movement = {DirectionHorizontal == DirectionEnum::Right ? vx : -vx,
                 DirectionVertical == DirectionEnum::Up ? vy : -vy, 0};
    if (RotateDuringMove)
        transform().setRotation(std::atan2(_movement.y, _movement.x) * kRadToDeg +
                                ConstantRotation);
    // One MoveFaster call speeds up one pick; the next returns to the plain ranges.
    _moveFaster = false;
}

} // namespace wm
