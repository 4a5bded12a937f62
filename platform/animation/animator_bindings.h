#pragma once
// The objects and renderers one Animator drives: each channel of its controller resolved from
// the animator's object, the value each had when bound (the rest pose Rebind returns to), and the
// sprites its sprite keys name, resolved once.

#include "platform/animation/animation_controller.h"
#include "platform/animation/render_targets.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wm {

class GameObject;

class AnimatorBindings {
public:
    // (key, message): logs the message unless a warning with this key was given already.
    using WarnOnce = std::function<void(const std::string& key, const std::string& message)>;

    void bind(GameObject& root, const AnimationController& c, const WarnOnce& warn);
    void clear();
    bool bound() const { return bound_; }

    // False when the state's data or a sprite it names is missing: the state moves nothing.
    bool usable(int state) const;
    // Writes the track's value at `time` (seconds into the state).
    void apply(const AnimationTrack& track, float time) const;
    // Every channel back to the value it had when bound.
    void restore() const;

private:
    struct Channel {
        AnimationProperty property = AnimationProperty::Position;
        std::weak_ptr<GameObject> target;
        RenderTargets::ColorHandle color;
        RenderTargets::SpriteHandle sprite;
        AnimationValue rest{};
        std::any restSprite;
        std::unordered_map<std::string, std::any> sprites;
        bool ok = false;
    };

    Channel bindChannel(GameObject& root, const AnimationController& c, const AnimationChannel& ch,
                        const WarnOnce& warn) const;
    void captureRest(Channel& ch, GameObject& target) const;
    bool resolveSprites(const AnimationController& c, const AnimationState& s,
                        const WarnOnce& warn);
    GameObject* liveTarget(const Channel& ch) const;
    void write(const Channel& ch, GameObject& target, const AnimationValue& v,
               int components) const;

    std::vector<Channel> channels_;
    std::vector<char> usable_;
    bool bound_ = false;
};

} // namespace wm
