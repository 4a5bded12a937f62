#pragma once
// A toddler simulator for soak tests: random taps, swipes, long drags, flings, two- and
// three-finger touches and back keys, fed into Input frame by frame. Its own generator, so a
// seed gives the same gestures whatever else draws random numbers.

#include "platform/input/input.h"

#include <cstdint>
#include <random>
#include <vector>

namespace wm {

class MonkeyInput {
public:
    MonkeyInput(std::uint64_t seed, int screenWidth, int screenHeight);

    // Feeds this frame's events; returns how many it fed.
    int feed(Input& input);
    std::uint64_t eventCount() const { return events_; }

private:
    enum class Kind { Idle, Tap, Swipe, LongDrag, Fling, MultiTouch, BackKey };
    struct Finger {
        int id;
        Vec2 from, to;
    };

    void startGesture();
    Vec2 randomPoint();
    float uniform(float a, float b);
    int uniformInt(int a, int bExclusive);

    std::mt19937_64 rng_;
    int width_, height_;
    Kind kind_ = Kind::Idle;
    int frame_ = 0, length_ = 0;
    std::vector<Finger> fingers_;
    int nextFinger_ = 100;
    std::uint64_t events_ = 0;
};

} // namespace wm
