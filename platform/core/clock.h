#pragma once
// Game time, fixed time and wall-clock time from one clock. The app feeds it real elapsed time;
// tests feed it fixed steps, so timings in tests are exact.

#include <cstdint>

namespace wm {

class Clock {
public:
    static constexpr double kFixedStep = 0.02;   // seconds per physics step
    static constexpr double kMaxFrameTime = 0.1; // seconds; longer frames are clamped

    // Starts a frame that lasts `realSeconds` of wall-clock time. Returns the number of fixed
    // steps the frame owes.
    int beginFrame(double realSeconds);

    double time() const { return time_; }             // game seconds at the start of this frame
    float deltaTime() const { return float(delta_); } // game seconds of this frame
    double fixedTime() const { return fixedTime_; }   // game seconds at the current fixed step
    double realtime() const { return realtime_; }     // wall-clock seconds since start
    std::int64_t frameCount() const { return frames_; }
    bool inFixedStep() const { return inFixed_; }

    // Game time scale; 0 pauses game time (wall-clock timers still run).
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float timeScale() const { return float(timeScale_); }

    // Called by the frame loop around each fixed step.
    void beginFixedStep();
    void endFixedStep();

private:
    double time_ = 0, delta_ = 0, fixedTime_ = 0, realtime_ = 0, accumulator_ = 0;
    double timeScale_ = 1;
    std::int64_t frames_ = 0;
    bool inFixed_ = false;
};

} // namespace wm
