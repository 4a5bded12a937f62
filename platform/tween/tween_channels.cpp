/*
 * Supplies the read and write functions through which a tween touches its object. Each factory
 * spreads a value over the four slots, in the same order for reading and writing, and sets the
 * mask to the slots in use. TweenState reads the channel, replaces the masked slots and writes all
 * four back, so unmasked ones return as just read. The lambdas capture their settings by value,
 * since they run long after the factory has returned.
 */
#include "platform/tween/tween_channels.h"

#include "platform/animation/render_targets.h"
#include "platform/objects/game_object.h"

namespace wm {

TweenChannel TweenChannels::position(bool local, std::array<bool, 3> axes) {
    TweenChannel c;
    // The channel keeps only this pointer, so it has to be a string that outlives the tween; a
    // literal does.
    c.what = local ? "local move" : "move";
    c.read = [local](GameObject& o) {
        Vec3 p = local ? o.transform().localPosition() : o.transform().position();
        return TweenValues{p.x, p.y, p.z, 0};
    };
    c.write = [local](GameObject& o, const TweenValues& v) {
        Vec3 p{v[0], v[1], v[2]};
        if (local)
            o.transform().setLocalPosition(p);
        else
            o.transform().setPosition(p);
    };
    // Slot 3 is unused for positions. An axis switched off is still written, but with the value
    // read in the same step, so changes made to it between frames survive.
    c.mask = {axes[0], axes[1], axes[2], false};
    return c;
}

TweenChannel TweenChannels::scale() {
    TweenChannel c;
    c.what = "scale";
    c.read = [](GameObject& o) {
        Vec2 s = o.transform().localScale();
        return TweenValues{s.x, s.y, 0, 0};
    };
    c.write = [](GameObject& o, const TweenValues& v) {
        o.transform().setLocalScale({v[0], v[1]});
    };
    c.mask = {true, true, false, false};
    return c;
}

// Leaves angle false, unlike rotation(), so the turn is not shortened: from 0 to 360 it goes all
// the way round.
TweenChannel TweenChannels::turnY() {
    TweenChannel c;
    c.what = "turn";
    c.read = [](GameObject& o) { return TweenValues{o.transform().localTurnY(), 0, 0, 0}; };
    c.write = [](GameObject& o, const TweenValues& v) { o.transform().setLocalTurnY(v[0]); };
    c.mask = {true, false, false, false};
    return c;
}

TweenChannel TweenChannels::rotation(bool local, RotateMode mode) {
    TweenChannel c;
    c.what = local ? "local rotate" : "rotate";
    c.read = [local](GameObject& o) {
        return TweenValues{local ? o.transform().localRotation() : o.transform().rotation(), 0, 0,
                           0};
    };
    c.write = [local](GameObject& o, const TweenValues& v) {
        if (local)
            o.transform().setLocalRotation(v[0]);
        else
            o.transform().setRotation(v[0]);
    };
    c.mask = {true, false, false, false};
    // Lets start() bring the target to within half a turn of the start value when the mode is
    // Shortest.
    c.angle = true;
    c.rotateMode = mode;
    return c;
}

TweenChannel TweenChannels::color(bool alphaOnly) {
    TweenChannel c;
    c.what = alphaOnly ? "fade" : "colour";
    c.read = [](GameObject& o) {
        // Looked up on each call rather than captured, so the channel holds no reference to a
        // renderer between frames.
        Color k = RenderTargets::findColor(o).get();
        return TweenValues{k.r, k.g, k.b, k.a};
    };
    c.write = [](GameObject& o, const TweenValues& v) {
        RenderTargets::findColor(o).set({v[0], v[1], v[2], v[3]});
    };
    // A fade still writes the whole colour; red, green and blue are the ones read just before, so
    // a colour tween can run alongside it.
    c.mask = alphaOnly ? std::array<bool, 4>{false, false, false, true}
                       : std::array<bool, 4>{true, true, true, true};
    return c;
}

TweenChannel TweenChannels::value(float from, std::function<void(float)> apply) {
    TweenChannel c;
    // Returns the same number at each read, whatever was applied since. It serves as the start
    // value, read when the tween starts.
    c.read = [from](GameObject&) { return TweenValues{from, 0, 0, 0}; };
    c.write = [apply = std::move(apply)](GameObject&, const TweenValues& v) {
        // An empty function is allowed: the tween then just runs out its time.
        if (apply) apply(v[0]);
    };
    c.mask = {true, false, false, false};
    return c;
}

} // namespace wm
