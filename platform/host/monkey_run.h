#pragma once
// The soak test's bookkeeping: random input each frame, and what the run saw (scenes visited,
// the most live objects at once, error lines and failed sequences). Error lines that a run
// without any network always writes (listed by prefix in config/expected_offline_errors.txt
// among the resources) are counted apart: they are the game working as shipped.

#include "platform/input/monkey_input.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace wm {

class Runtime;

class MonkeyRun {
public:
    MonkeyRun(std::uint64_t seed, int screenWidth, int screenHeight);
    ~MonkeyRun();
    MonkeyRun(const MonkeyRun&) = delete;
    MonkeyRun& operator=(const MonkeyRun&) = delete;

    // Before the frame: this frame's gestures.
    void feed(Runtime& runtime);
    // After the frame: counts what is live, and keeps the game from quitting (the quit panel
    // is just another button to a monkey).
    void observe(Runtime& runtime);

    std::uint64_t errors() const;
    std::uint64_t expectedOfflineErrors() const { return expectedLines_; }
    // "monkey: frames=N events=E scenes=K scene_changes=C pages=P max_live_objects=M errors=X
    //  expected_offline_errors=Y"
    std::string summary() const;

private:
    MonkeyInput input_;
    std::set<std::string> scenes_;
    std::string lastScene_;
    std::int64_t sceneChanges_ = 0;
    int pagesAtStart_ = 0;
    std::size_t maxLive_ = 0;
    std::int64_t frames_ = 0;
    std::uint64_t errorLines_ = 0;
    std::uint64_t expectedLines_ = 0;
    std::vector<std::string> expectedPrefixes_;
    std::size_t taskErrorsAtStart_ = 0;
    int logListener_ = 0;
};

} // namespace wm
