// Physics through the engine against Box2D alone, side by side in one run.
//
// 1. One frame of 0.02 s (one physics step, the touch inspector and every component) of 30 soft
//    bodies with 16 ring points each piled in a box, one of them dragged round by a finger, with
//    60 touch subscribers - against the same bodies, shapes and springs copied into a bare Box2D
//    world and stepped with the same drag. Prints "ratio soft_body_frame_vs_bare_box2d = R".
// 2. A hit list at a point among 250, 2 000 and 16 000 colliders: the time per query should grow
//    far slower than the count (the broad phase, not a scan).

#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_inspector.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/detail/box2d_types.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/softbody/jelly_sprite.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fmt/format.h>
#include <map>
#include <memory>

namespace {

using namespace wm;
using Clock = std::chrono::steady_clock;

// Times the engine's physics in two ways. The first benchmark builds a pile of jellies from scene
// text, lets it settle, puts a finger on one ring body and only then copies the Box2D world, so
// both sides start from the same state. Each iteration moves the same finger on both sides and
// adds their times to separate sums. The second fills a square with random boxes and times point
// queries, with the square growing so that the crowding stays equal.
constexpr int kBodies = 30, kRing = 16, kListeners = 30; // 30 drag components + 30 listeners
constexpr float kStep = 0.02f;
constexpr float kPixelsPerUnit = 72; // 1280 x 720, orthographic size 5

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// World to screen pixels with the origin at the centre and y growing upwards: (0, 0) gives (640,
// 360) and (-7.5, -3.5) gives (100, 108). It holds only for the 1280 x 720 screen and the camera
// size set in the scene.
Vec2 toScreen(Vec2 w) {
    return {640 + w.x * kPixelsPerUnit, 360 + w.y * kPixelsPerUnit};
}

// A plain touch subscriber, as most of the game's components are.
struct TapListener : Component {
    int touches = 0;
    int sub = 0;
    void OnEnable() override {
        sub = TouchInspector::OnTouch.subscribe(this, &TapListener::onTouch);
    }
    void OnDisable() override { TouchInspector::OnTouch.unsubscribe(sub); }
    void onTouch(TouchInfo& t) {
        auto& ids = t.StartInstancesIds;
        // Adds one when this object's id is among those the touch started on. The search runs for
        // every touch event received, whether or not the object was hit, and that is the work the
        // listeners add to the frame.
        touches += std::find(ids.begin(), ids.end(), transform().instanceId()) != ids.end();
    }
};

// Builds the scene as JSON text. The inner faces of the walls stand at 9.39 - 0.5 = 8.89 units
// from the centre, which is the half width of the view: 640 / 72 = 8.89.
std::string pileScene() {
    std::string s = R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "TouchInspector", "components": [{"type": "TouchInspector"}]},
        {"name": "Floor", "position": [0, -5.4], "components": [{"type": "BoxCollider2D", "size": [30, 1]}]},
        {"name": "Ceiling", "position": [0, 5.5], "components": [{"type": "BoxCollider2D", "size": [30, 1]}]},
        {"name": "Wall Left", "position": [-9.39, 0], "components": [{"type": "BoxCollider2D", "size": [1, 12]}]},
        {"name": "Wall Right", "position": [9.39, 0], "components": [{"type": "BoxCollider2D", "size": [1, 12]}]})";
    // Lays the jellies out in rows of ten, 1.7 apart, so bodies 1.5 wide start without overlap.
    // Number 13 is in column 3 of row 1, at x = -7.5 + 5.1 = -2.4 and y = -3.5 + 1.7 = -1.8. Each
    // entry begins with a comma because fixed objects come before it, and doubled braces are how
    // fmt writes a literal brace.
    for (int i = 0; i < kBodies; ++i)
        s += fmt::format(R"(, {{"name": "Jelly{}", "position": [{}, {}], "components": [
            {{"type": "JellySprite", "pointCount": {}, "size": [1.5, 1.5], "mass": 0.1}},
            {{"type": "SwipeEntityController", "JellyPointsNumber": {}}}]}})",
                         i, -7.5f + 1.7f * float(i % 10), -3.5f + 1.7f * float(i / 10), kRing,
                         kRing);
    return s + "]}";
}

// Where the finger is at frame f, dragging the first body round in the pile.
Vec2 fingerAt(int f, Vec2 grip) {
    float t = float(f) * kStep;
    return grip + Vec2{3 * std::sin(t * 1.3f), 2.5f * (1 - std::cos(t * 1.7f))};
}

// The engine's Box2D world, body for body, shape for shape, spring for spring.
std::unique_ptr<b2World> copyWorld(b2World& from, std::map<const b2Body*, b2Body*>& map) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.awake = b->IsAwake();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            // CreateFixture clones the shape, so the new world does not depend on the shapes of
            // the old one.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            if (f->IsSensor()) fd.filter.maskBits = 0; // the touch areas touch nothing
            copy->CreateFixture(&fd);
        }
        // Adding a fixture with density makes Box2D work the mass out again, so the original mass,
        // centre and inertia are set only after the last fixture.
        b2MassData md;
        b->GetMassData(&md);
        copy->SetMassData(&md);
        map[b] = copy;
    }
    for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) {
        // Only distance joints are copied; the check also makes the cast below valid.
        if (j->GetType() != e_distanceJoint) continue;
        auto* d = static_cast<b2DistanceJoint*>(j);
        b2DistanceJointDef def;
        def.bodyA = map[d->GetBodyA()];
        def.bodyB = map[d->GetBodyB()];
        def.localAnchorA = d->GetLocalAnchorA();
        def.localAnchorB = d->GetLocalAnchorB();
        def.length = d->GetLength();
        def.minLength = d->GetMinLength();
        def.maxLength = d->GetMaxLength();
        def.stiffness = d->GetStiffness();
        def.damping = d->GetDamping();
        def.collideConnected = d->GetCollideConnected();
        to->CreateJoint(&def);
    }
    return to;
}

// Runs the engine and the bare copy in turn within each iteration, so a slow spell of the machine
// falls on both sums.
void BM_SoftBodyFrameVsBareBox2D(benchmark::State& state) {
    Log::setStderrLevel(LogLevel::Warning);
    Application::setScreenSize(1280, 720);
    Runtime runtime;
    runtime.scenes().loadSceneFromText("Pile", pileScene());
    runtime.scenes().update();
    for (int i = 0; i < kListeners; ++i)
        GameObject::create("Listener" + std::to_string(i))->addComponent<TapListener>();
    // 150 steps of 0.02 s are 3 s of simulated time, spent before the copy is made and outside
    // both sums.
    for (int f = 0; f < 150; ++f)
        runtime.frame(kStep); // let the pile settle a while
    auto* jelly = GameObject::find("Jelly0")->getComponent<JellySprite>();
    Rigidbody2D* dragged = jelly->ringBodies()[4];
    Vec2 grip = dragged->position();
    runtime.input().touchDown(0, toScreen(grip));
    // One frame with the finger down lets the engine take in the touch before its world is copied.
    runtime.frame(kStep);
    std::map<const b2Body*, b2Body*> map;
    auto bare = copyWorld(*detail::box2dWorldOf(*PhysicsWorld::current()).get(), map);
    b2Body* bareDragged = nullptr;
    // The engine's body wrapper gives no key into the map here, so the copy is found by position,
    // within 1e-5 on both axes. This has to happen before either world steps again, while the
    // positions still agree.
    for (auto& [from, to] : map)
        if (b2Vec2 p = from->GetPosition(); std::fabs(p.x - dragged->position().x) < 1e-5f &&
                                            std::fabs(p.y - dragged->position().y) < 1e-5f)
            bareDragged = to;

    double engineMs = 0, bareMs = 0;
    int f = 0;
    for (auto _ : state) {
        ++f;
        // Worked out before the first clock reading, so neither side pays for it.
        Vec2 finger = fingerAt(f, grip);
        auto t0 = Clock::now();
        runtime.input().touchMove(0, toScreen(finger));
        runtime.frame(kStep);
        engineMs += msSince(t0);
        auto t1 = Clock::now();
        if (bareDragged) {
            b2Vec2 p = bareDragged->GetPosition();
            // The speed that brings the body to the finger in a single step: a gap of 0.1 units
            // over 0.02 s gives 5 units per second. It is set anew before each step because the
            // finger has moved on.
            bareDragged->SetLinearVelocity({(finger.x - p.x) / kStep, (finger.y - p.y) / kStep});
        }
        // Uses the engine's own iteration counts, so the solver does the same number of passes on
        // both sides.
        bare->Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
        bareMs += msSince(t1);
    }
    double n = double(state.iterations());
    state.counters["engine_ms"] = engineMs / n;
    state.counters["bare_box2d_ms"] = bareMs / n;
    std::printf(
        "frame of %d soft bodies (%zu bodies, %zu joints): engine %.3f ms, bare Box2D %.3f ms\n",
        kBodies, PhysicsWorld::current()->bodyCount(), PhysicsWorld::current()->jointCount(),
        engineMs / n, bareMs / n);
    std::printf("ratio soft_body_frame_vs_bare_box2d = %.3f\n", engineMs / bareMs);
}
BENCHMARK(BM_SoftBodyFrameVsBareBox2D)->Iterations(500)->Unit(benchmark::kMillisecond);

void BM_HitListAmongColliders(benchmark::State& state) {
    Log::setStderrLevel(LogLevel::Warning);
    Application::setScreenSize(1280, 720);
    Runtime runtime;
    int count = int(state.range(0));
    // The area is 4 times the count, which leaves one box per 4 square units. With boxes of 2.25
    // square units, a point away from the edges lies in about 0.56 of them on average, at 250
    // colliders as at 16 000.
    float side = std::sqrt(float(count)) * 2; // about the same crowding at every count
    std::string s = R"({"objects": [)";
    // The fixed seed repeats the same crowd and query points from run to run.
    Random::seed(1);
    for (int i = 0; i < count; ++i)
        s += fmt::format(
            R"({}{{"name": "C{}", "position": [{}, {}], "components": [{{"type": "BoxCollider2D", "size": [1.5, 1.5]}}]}})",
            i ? "," : "", i, Random::range(-side / 2, side / 2),
            Random::range(-side / 2, side / 2));
    runtime.scenes().loadSceneFromText("Crowd", s + "]}");
    runtime.scenes().update();
    runtime.frame(kStep);
    std::size_t hits = 0;
    auto t0 = Clock::now();
    for (auto _ : state) {
        Vec2 p{Random::range(-side / 2, side / 2), Random::range(-side / 2, side / 2)};
        // A ray of zero length asks for the colliders at the point itself.
        hits += Physics2D::raycastAll(p, {0, 0}).size();
    }
    // The clock spans the whole loop, including the choice of random points. 100 ms over 200 000
    // queries would print as 0.50 us.
    double us = msSince(t0) * 1000 / double(state.iterations());
    // Keeps the sum in use, so the compiler cannot drop the queries as dead work.
    benchmark::DoNotOptimize(hits);
    state.counters["colliders"] = count;
    std::printf("hit list among %d colliders: %.2f us per query\n", count, us);
}
BENCHMARK(BM_HitListAmongColliders)
    ->Arg(250)
    ->Arg(2000)
    ->Arg(16000)
    ->Iterations(200000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
