// Particle systems: emission by rate and bursts, lifetimes, stop and clear, cycles, children,
// gravity, and the material switched at run time.

#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "render/render_fixture.h"

namespace wm::test {
namespace {

// Runs particle systems on the harness clock and checks their counts, positions and pixels.
// build() puts one system on an object Fx next to a camera, merges in the fields a test gives as
// JSON, and returns the component; after that stepSeconds moves time while play, stop, clear and
// emit act on it directly. With speed 0 the particles stay where they are born unless a test adds
// speed or gravity, which keeps the expected values simple.
class ParticleSystemTest : public RenderFixture {
protected:
    // A fixed seed makes random positions and directions repeat from run to run.
    ParticleSystemTest() { Random::seed(7); }
    // A still emitter (speed 0) at the origin with the given extra fields.
    ParticleSystem* build(const std::string& fields, const std::string& children = "") {
        // The test's fields follow the defaults, so giving startSpeed or startSize writes that key
        // twice, and the later value has to win.
        loadWithCamera(R"({"name": "Fx", "components": [{"type": "ParticleSystem", "startSpeed": 0,
            "startSize": 1)" +
                       (fields.empty() ? "" : ", " + fields) + "}]" +
                       (children.empty() ? "" : ", \"children\": [" + children + "]") + "}");
        return object("Fx")->getComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateWhilePlaying) {
    auto* ps = build(R"("emissionRate": 20, "startLifetime": 10)");
    stepSeconds(1.0);
    // 20 per second for one second; the margin of one allows for a particle due right at a frame's
    // edge.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
    stepSeconds(0.5);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* ps = build(R"("emissionRate": 20, "startLifetime": 0.5)");
    stepSeconds(2.0);
    // Steady state: rate times lifetime.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    for (auto& p : ps->particles())
        EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeOffWaitsForPlayAndBurstsComeOutAtOnce) {
    auto* ps = build(R"("playOnAwake": false, "emissionRate": 0, "startLifetime": 1,
        "bursts": [{"time": 0, "count": 7}, {"time": 0.5, "count": 3}])");
    step(10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    // No step has run since play(), so the burst at time 0 has to come out inside the call itself.
    EXPECT_EQ(ps->particleCount(), 7);
    stepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 10);
    // Now at 1.2 s: the 7 born at 0 died at 1 s, while the 3 born at 0.5 live until 1.5.
    stepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 3) << "the first burst has died";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheRestDieOut) {
    auto* ps = build(R"("emissionRate": 20, "startLifetime": 1)");
    stepSeconds(0.5);
    int before = ps->particleCount();
    ASSERT_GT(before, 0);
    ps->stop();
    // An explicit stop ends playing at once even with particles alive, unlike a system that runs
    // out of its duration.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    step();
    EXPECT_LE(ps->particleCount(), before);
    // Longer than the lifetime of 1, so even a particle born just before the stop is gone.
    stepSeconds(1.1);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopAndClearOrClearEmptyAtOnce) {
    auto* ps = build(R"("emissionRate": 20, "startLifetime": 5)");
    stepSeconds(0.5);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "clear keeps a playing system playing";
    stepSeconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    ps->stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    // Time has to pass here to show that emission ended too; after clear() alone the count rose
    // again.
    stepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterItsDurationAndItsLastParticle) {
    auto* ps =
        build(R"("looping": false, "duration": 1, "emissionRate": 10, "startLifetime": 0.5)");
    stepSeconds(0.9);
    EXPECT_TRUE(ps->isEmitting());
    // 1.1 s is past the duration of 1, but particles born after 0.6 s are still within their 0.5
    // s.
    stepSeconds(0.2);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    int left = ps->particleCount();
    // At 1.7 s the last particle, born no later than 1 s, has been dead since 1.5 at the latest.
    stepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_GT(left, 0);
}

TEST_F(ParticleSystemTest, ALoopingSystemFiresItsBurstEveryCycle) {
    auto* ps = build(R"("duration": 1, "emissionRate": 0, "startLifetime": 10,
        "bursts": [{"time": 0.25, "count": 4}])");
    stepSeconds(3.0);
    // Bursts at 0.25, 1.25 and 2.25 s give 3 * 4 = 12, and a lifetime of 10 keeps them all alive
    // to be counted.
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    auto* ps = build(R"("emissionRate": 100, "startLifetime": 10, "maxParticles": 15)");
    stepSeconds(1.0);
    // The rate alone would have given about 100.
    EXPECT_EQ(ps->particleCount(), 15);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsUnlessToldOtherwise) {
    auto* ps =
        build(R"("playOnAwake": false, "emissionRate": 10, "startLifetime": 10)",
              R"({"name": "Child", "components": [{"type": "ParticleSystem", "playOnAwake": false,
                         "emissionRate": 10, "startLifetime": 10, "startSpeed": 0}]})");
    auto* child = object("Fx/Child")->getComponent<ParticleSystem>();
    ps->play(false);
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing here, yet the call must still go on to the child; stop() on
    // the stopped parent below works the same way.
    ps->play();
    EXPECT_TRUE(child->isPlaying());
    ps->stop(false);
    EXPECT_TRUE(child->isPlaying());
    ps->stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesLeaveTheShapeAndFallWithGravity) {
    auto* ps = build(R"("playOnAwake": false, "startLifetime": 10, "gravity": [0, -10],
        "shapePosition": [2, 1], "shapeRadius": 0.5)");
    // emit() works without play(), and the particles still move and age. Nothing has stepped yet,
    // so the positions checked next are those at birth.
    ps->emit(20);
    for (auto& p : ps->particles())
        EXPECT_LE(Vec2::distance(p.position, {2, 1}), 0.5f + 1e-4f);
    // Heights are matched by index later, which holds because no particle dies within the lifetime
    // of 10 and the order stays the same.
    std::vector<float> y0;
    for (auto& p : ps->particles())
        y0.push_back(p.position.y);
    stepSeconds(1.0);
    for (std::size_t i = 0; i < y0.size(); ++i)
        EXPECT_NEAR(ps->particles()[i].position.y, y0[i] - 5, 0.3f) << "half g t squared";
}

TEST_F(ParticleSystemTest, SpeedSendsParticlesOutwardsWithinTheArc) {
    auto* ps =
        build(R"("playOnAwake": false, "startLifetime": 10, "startSpeed": 2, "shapeArc": 60)");
    ps->emit(30);
    for (auto& p : ps->particles()) {
        EXPECT_NEAR(p.velocity.length(), 2, 1e-4f);
        // The arc of 60 is centred on straight up, so the steepest lean is 30 degrees and the
        // upward part is at least 2 * cos 30, about 1.73.
        EXPECT_GE(p.velocity.y, 2 * std::cos(30 * kDegToRad) - 1e-4f) << "within 30 degrees of up";
    }
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldOnesStayBehind) {
    auto* local = build(R"("playOnAwake": false, "startLifetime": 10)");
    local->emit(1);
    object("Fx")->transform().setPosition({3, 0, 0});
    // The particle was born at the object's origin and is stored relative to it, so moving the
    // object to x = 3 carries it along.
    EXPECT_EQ(local->toWorld(local->particles()[0].position), (Vec2{3, 0}));

    auto world = GameObject::create("W");
    auto* ws = world->addComponent<ParticleSystem>();
    ws->playOnAwake = false;
    ws->simulationSpace = ParticleSimulationSpace::World;
    ws->startSpeed = 0;
    ws->emit(1);
    world->transform().setPosition({-3, 0, 0});
    // The world-space particle still reads (0, 0) although its object has gone to x = -3.
    EXPECT_EQ(ws->toWorld(ws->particles()[0].position), (Vec2{0, 0}));
}

TEST_F(ParticleSystemTest, TheMaterialCanBeSwitchedAtRunTime) {
    auto* ps = build(R"("playOnAwake": false, "startLifetime": 10, "startSize": 1)");
    ps->setMaterial(AtlasLibrary::instance().sprite("test/red"));
    ps->emit(1);
    step();
    EXPECT_EQ(at({0, 0}), kRed);
    // No new particle is emitted, so the one already alive must change from red to green.
    ps->setMaterial(AtlasLibrary::instance().sprite("test/green"));
    step();
    EXPECT_EQ(at({0, 0}), kGreen);
    // White lets the tint show unchanged: white times (0, 0, 1) is blue. The older particle keeps
    // its own start colour and lies underneath.
    ps->setMaterial(AtlasLibrary::instance().sprite("test/white"));
    ps->startColor = {0, 0, 1, 1};
    ps->emit(1);
    step();
    EXPECT_EQ(at({0, 0}), kBlue) << "start colour tints new particles, drawn after older ones";
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnWhereTheyAreAtTheirSizeAndColour) {
    auto* ps = build(R"("playOnAwake": false, "startLifetime": 10, "startSize": 2,
        "shapePosition": [-3, 2], "startColor": [1, 1, 0])");
    ps->setMaterial(AtlasLibrary::instance().sprite("test/white"));
    ps->emit(1);
    step();
    Rgba yellow{255, 255, 0, 255};
    // Size 2 around (-3, 2) covers x from -4 to -2 and y from 1 to 3. The second point is near a
    // corner, and the two sky points are 0.3 outside.
    EXPECT_EQ(at({-3, 2}), yellow);
    EXPECT_EQ(at({-3.8f, 2.8f}), yellow);
    EXPECT_EQ(at({-1.7f, 2}), kSky);
    EXPECT_EQ(at({-3, 0.7f}), kSky);
}

TEST_F(ParticleSystemTest, BadValuesAreReplacedWithAWarning) {
    // Each bad value is mended in its own way: the duration becomes 5, the particle limit becomes
    // 0, and the lifetime range loses its negative lower end.
    auto* ps = build(R"("duration": -1, "startLifetime": [-2, 3], "maxParticles": -5)");
    EXPECT_FLOAT_EQ(ps->duration, 5);
    EXPECT_EQ(ps->maxParticles, 0);
    EXPECT_GE(ps->startLifetime.min, 0);
    EXPECT_EQ(log.countContaining("ParticleSystem.duration"), 1u);
    EXPECT_EQ(log.countContaining("ParticleSystem.startLifetime"), 1u);
}

TEST_F(ParticleSystemTest, ABrokenBurstFailsTheSceneNamingTheField) {
    // The burst has no count. Unlike a bad number, a missing part is not replaced and fails the
    // whole load, so the scene is loaded directly here to inspect the operation.
    auto op = runtime().scenes().loadSceneFromText("Bad", R"({"objects": [{"name": "Fx",
        "components": [{"type": "ParticleSystem", "bursts": [{"time": 1}]}]}]})");
    runtime().scenes().update();
    EXPECT_TRUE(op->failed());
    EXPECT_GE(log.countContaining("bursts"), 1u);
}

} // namespace
} // namespace wm::test
