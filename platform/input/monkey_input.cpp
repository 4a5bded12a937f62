/*
 * Produces random but repeatable input: one gesture at a time, chosen by startGesture() and played
 * out by feed(), one step per call. The seed determines the choices, so the same seed and size
 * repeat the run with the same standard library.
 */
#include "platform/input/monkey_input.h"

namespace wm {

// At least 1 in each direction keeps the ranges in randomPoint() from being empty.
MonkeyInput::MonkeyInput(std::uint64_t seed, int w, int h)
    : rng_(seed), width_(std::max(1, w)), height_(std::max(1, h)) {}

float MonkeyInput::uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(rng_);
}

// bExclusive must be greater than a, or the range is empty.
int MonkeyInput::uniformInt(int a, int bExclusive) {
    return std::uniform_int_distribution<int>(a, bExclusive - 1)(rng_);
}

Vec2 MonkeyInput::randomPoint() {
    return {uniform(0, float(width_)), uniform(0, float(height_))};
}

void MonkeyInput::startGesture() {
    fingers_.clear();
    frame_ = 0;
    // Rolls run from 0 to 99, so the bounds read as percentages: 60 falls between 55 and 70 and
    // gives a long drag of 30 to 179 frames.
    int roll = uniformInt(0, 100);
    // Mostly taps and drags, as small hands do; now and then everything at once.
    if (roll < 35) {
        kind_ = Kind::Tap;
        length_ = uniformInt(2, 8);
    } else if (roll < 55) {
        kind_ = Kind::Swipe;
        length_ = uniformInt(4, 15);
    } else if (roll < 70) {
        kind_ = Kind::LongDrag;
        length_ = uniformInt(30, 180);
    } else if (roll < 82) {
        kind_ = Kind::Fling;
        length_ = uniformInt(2, 5);
    } else if (roll < 92) {
        kind_ = Kind::MultiTouch;
        length_ = uniformInt(5, 60);
    } else if (roll < 95) {
        kind_ = Kind::BackKey;
        length_ = 2;
    } else {
        kind_ = Kind::Idle;
        length_ = uniformInt(10, 90);
    }
    int count = kind_ == Kind::MultiTouch ? uniformInt(2, 4) : 1;
    for (int i = 0; i < count; ++i) {
        Vec2 from = randomPoint();
        Vec2 to = kind_ == Kind::Tap ? from + Vec2{uniform(-3, 3), uniform(-3, 3)} : randomPoint();
        fingers_.push_back({nextFinger_++, from, to});
    }
}

int MonkeyInput::feed(Input& input) {
    if (frame_ >= length_ || kind_ == Kind::Idle) {
        if (kind_ == Kind::Idle && frame_ < length_) {
            ++frame_;
            return 0;
        }
        startGesture();
    }
    int fed = 0;
    if (kind_ == Kind::BackKey) {
        if (frame_ == 0)
            input.keyPress(Key::Escape);
        else
            input.keyRelease(Key::Escape);
        ++fed;
    } else if (kind_ != Kind::Idle) {
        // Runs from 0 on the first frame to 1 on the last: length 5 gives 0, 0.25, 0.5, 0.75 and
        // 1.
        float t = length_ > 1 ? float(frame_) / float(length_ - 1) : 1.0f;
        for (auto& f : fingers_) {
            Vec2 p = Vec2::lerp(f.from, f.to, t);
            // The id stays the same for the whole gesture, so its down, moves and up all go to the
            // same device.
            bool usePointer = fingers_.size() == 1 && (f.id % 3 == 0);
            if (frame_ == 0) {
                usePointer ? input.pointerDown(p) : input.touchDown(f.id, p);
            } else if (frame_ == length_ - 1) {
                usePointer ? input.pointerUp(p) : input.touchUp(f.id, p);
            } else {
                usePointer ? input.pointerMove(p) : input.touchMove(f.id, p);
            }
            ++fed;
        }
    }
    ++frame_;
    events_ += std::uint64_t(fed);
    return fed;
}

} // namespace wm
