#pragma once
// The test harness: a fresh runtime per test, scenes built from JSON text or code, frames
// stepped with a fixed frame time, input injected, log lines and published messages captured.

#include "core/events/event_aggregator.h"
#include "harness/lifecycle_probe.h"
#include "harness/log_capture.h"
#include "harness/message_recorder.h"
#include "platform/core/application.h"
#include "platform/runtime/runtime.h"
#include "platform/tasks/task_errors.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wm::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Every test draws the same random numbers, alone or in any order.
    static constexpr std::uint64_t kRandomSeed = 1;

    SceneFixture() {
        Application::setScreenSize(1280, 720);
        LifecycleProbe::journal().clear();
        // The new runtime resets what a previous test may have changed in the process.
        runtime_ = std::make_unique<Runtime>(kRandomSeed);
    }
    ~SceneFixture() override { runtime_.reset(); }

    Runtime& runtime() { return *runtime_; }
    World& world() { return runtime_->world(); }
    Input& input() { return runtime_->input(); }
    Clock& clock() { return runtime_->clock(); }
    double now() const { return runtime_->clock().time(); }

    // Loads and activates the scene at once; fails the test when it does not build.
    void loadScene(const std::string& json, const std::string& name = "TestScene") {
        auto op = runtime_->scenes().loadSceneFromText(name, json);
        runtime_->scenes().update();
        ASSERT_TRUE(op->isDone() && !op->failed()) << "scene did not load";
    }

    void step(int frames = 1, double frameSeconds = kFrame) {
        for (int i = 0; i < frames; ++i)
            runtime_->frame(frameSeconds);
    }
    // Steps whole frames until at least `seconds` of game time have passed.
    void stepSeconds(double seconds, double frameSeconds = kFrame) {
        double end = now() + seconds;
        while (now() + 1e-9 < end)
            step(1, frameSeconds);
    }

    // Any object by path from a root, inactive ones included.
    GameObject* object(const std::string& path) {
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (auto* roots : {&world().sceneRoots(), &world().persistentRoots()})
            for (auto& r : *roots) {
                if (r->name() != rootName) continue;
                if (slash == std::string::npos) return r.get();
                if (auto* t = r->transform().find(path.substr(slash + 1))) return &t->gameObject();
            }
        return nullptr;
    }

    // A tap: down in one frame, up in the next.
    void tap(Vec2 px, int finger = 0) {
        input().touchDown(finger, px);
        step();
        input().touchUp(finger, px);
        step();
    }

    // Every message published from now on (subscribes on first use).
    MessageRecorder& messages() {
        if (!messages_) messages_ = MessageRecorder::subscribed();
        return *messages_;
    }

    LogCapture log;

private:
    std::unique_ptr<Runtime> runtime_;
    std::shared_ptr<MessageRecorder> messages_;
};

} // namespace wm::test
