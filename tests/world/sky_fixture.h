#pragma once
// The harness for the sky: the character harness (the game's own sounds, animations, atlases,
// templates and physics layers, a camera of orthographic size 5 over 1280 x 720, a touch
// inspector, a floor) and a few gestures.

#include "characters/character_fixture.h"

#include <string>
#include <vector>

namespace wm::test {

class SkyFixture : public CharacterFixture {
protected:
    // Holds a finger down at `px` for `seconds`, then lifts it.
    void hold(Vec2 px, double seconds, int finger = 0) {
        input().touchDown(finger, px);
        step();
        stepSeconds(seconds);
        input().touchUp(finger, px);
        step();
    }
    // A swipe from `from` to `to` in `frames` even steps.
    void swipe(Vec2 from, Vec2 to, int frames = 8, int finger = 0) {
        std::vector<Vec2> path;
        for (int i = 1; i <= frames; ++i)
            path.push_back(Vec2::lerp(from, to, float(i) / frames));
        drag(from, path, finger);
    }
};

} // namespace wm::test
