#include "platform/animation/animator_bindings.h"

#include "platform/objects/game_object.h"

#include <fmt/format.h>

namespace wm {

void AnimatorBindings::clear() {
    channels_.clear();
    usable_.clear();
    bound_ = false;
}

void AnimatorBindings::bind(GameObject& root, const AnimationController& c, const WarnOnce& warn) {
    clear();
    for (auto& ch : c.channels)
        channels_.push_back(bindChannel(root, c, ch, warn));
    for (auto& s : c.states)
        usable_.push_back(s.usable && resolveSprites(c, s, warn));
    bound_ = true;
}

AnimatorBindings::Channel AnimatorBindings::bindChannel(GameObject& root,
                                                        const AnimationController& c,
                                                        const AnimationChannel& ch,
                                                        const WarnOnce& warn) const {
    Channel out;
    out.property = ch.property;
    GameObject* target = &root;
    if (ch.path != ".") {
        Transform* t = root.transform().find(ch.path);
        target = t ? &t->gameObject() : nullptr;
    }
    std::string key = fmt::format("{}|{}|{}", c.name, ch.path, animationPropertyName(ch.property));
    if (!target) {
        warn(key, fmt::format("animation controller '{}' on '{}': no object '{}'; its {} track "
                              "does nothing",
                              c.name, root.path(), ch.path, animationPropertyName(ch.property)));
        return out;
    }
    out.target = target->weak_from_this();
    if (ch.property == AnimationProperty::Color) out.color = RenderTargets::findColor(*target);
    if (ch.property == AnimationProperty::Sprite) out.sprite = RenderTargets::findSprite(*target);
    bool missingRenderer = (ch.property == AnimationProperty::Color && !out.color.valid()) ||
                           (ch.property == AnimationProperty::Sprite && !out.sprite.valid());
    if (missingRenderer) {
        warn(key, fmt::format("animation controller '{}': '{}' has no renderer for its {} track; "
                              "the track does nothing",
                              c.name, target->path(), animationPropertyName(ch.property)));
        return out;
    }
    captureRest(out, *target);
    out.ok = true;
    return out;
}

void AnimatorBindings::captureRest(Channel& ch, GameObject& target) const {
    Transform& t = target.transform();
    switch (ch.property) {
    case AnimationProperty::Position: {
        Vec3 p = t.localPosition();
        ch.rest = {p.x, p.y, p.z, 0};
        break;
    }
    case AnimationProperty::Rotation:
        ch.rest[0] = t.localRotation();
        break;
    case AnimationProperty::Scale:
        ch.rest = {t.localScale().x, t.localScale().y, 0, 0};
        break;
    case AnimationProperty::Color: {
        Color c = ch.color.get();
        ch.rest = {c.r, c.g, c.b, c.a};
        break;
    }
    case AnimationProperty::Sprite:
        ch.restSprite = ch.sprite.get();
        break;
    case AnimationProperty::Active:
        ch.rest[0] = target.activeSelf() ? 1.f : 0.f;
        break;
    }
}

bool AnimatorBindings::resolveSprites(const AnimationController& c, const AnimationState& s,
                                      const WarnOnce& warn) {
    bool ok = true;
    for (auto& track : s.tracks) {
        if (track.property != AnimationProperty::Sprite) continue;
        Channel& ch = channels_[std::size_t(track.channel)];
        if (!ch.ok) continue;
        for (auto& key : track.keys) {
            if (ch.sprites.count(key.sprite)) continue;
            if (auto sprite = ch.sprite.resolve(key.sprite)) {
                ch.sprites.emplace(key.sprite, std::move(*sprite));
                continue;
            }
            warn(fmt::format("{}|{}|sprite|{}", c.name, s.name, key.sprite),
                 fmt::format("animation controller '{}', state '{}': sprite '{}' does not exist; "
                             "the state does nothing",
                             c.name, s.name, key.sprite));
            ok = false;
        }
    }
    return ok;
}

bool AnimatorBindings::usable(int state) const {
    return state >= 0 && std::size_t(state) < usable_.size() && usable_[std::size_t(state)];
}

GameObject* AnimatorBindings::liveTarget(const Channel& ch) const {
    if (!ch.ok) return nullptr;
    auto t = ch.target.lock();
    // The scene keeps the target alive; a destroyed one is left alone.
    return t && !t->isDestroyed() ? t.get() : nullptr;
}

void AnimatorBindings::apply(const AnimationTrack& track, float time) const {
    if (track.channel < 0 || std::size_t(track.channel) >= channels_.size()) return;
    const Channel& ch = channels_[std::size_t(track.channel)];
    GameObject* target = liveTarget(ch);
    if (!target) return;
    if (ch.property == AnimationProperty::Sprite) {
        auto it = ch.sprites.find(track.keys[track.stepIndex(time)].sprite);
        if (it != ch.sprites.end()) ch.sprite.set(it->second);
        return;
    }
    if (isSteppedProperty(ch.property)) {
        write(ch, *target, track.keys[track.stepIndex(time)].value, track.components);
        return;
    }
    write(ch, *target, track.sample(time), track.components);
}

void AnimatorBindings::restore() const {
    for (auto& ch : channels_) {
        GameObject* target = liveTarget(ch);
        if (!target) continue;
        if (ch.property == AnimationProperty::Sprite)
            ch.sprite.set(ch.restSprite);
        else
            write(ch, *target, ch.rest, 4);
    }
}

void AnimatorBindings::write(const Channel& ch, GameObject& target, const AnimationValue& v,
                             int components) const {
    Transform& t = target.transform();
    switch (ch.property) {
    case AnimationProperty::Position: {
        float z = components >= 3 ? v[2] : t.localPosition().z;
        t.setLocalPosition({v[0], v[1], z});
        break;
    }
    case AnimationProperty::Rotation:
        t.setLocalRotation(v[0]);
        break;
    case AnimationProperty::Scale:
        t.setLocalScale({v[0], v[1]});
        break;
    case AnimationProperty::Color:
        ch.color.set({v[0], v[1], v[2], v[3]});
        break;
    case AnimationProperty::Active:
        target.setActive(v[0] > 0.5f);
        break;
    case AnimationProperty::Sprite:
        break;
    }
}

} // namespace wm
