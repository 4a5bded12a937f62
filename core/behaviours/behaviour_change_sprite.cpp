/*
 * Advances through a list of sprites, one per run. Run joins two parts, changeSprite and a delayed
 * sound, and IsRunning stays set until both complete. The sound part completes when the clip
 * starts, so a long clip does not hold back the next run. The position in the list is kept between
 * runs.
 */
#include "core/behaviours/behaviour_change_sprite.h"

#include "core/behaviours/delayed_sound.h"
#include "core/behaviours/wall_clock_delay.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"
#include "platform/tween/tween.h"

namespace wm {

WM_REGISTER_COMPONENT(BehaviourChangeSprite, [](auto& t) {
    t.field("OnlyOneOnimationAtOnce", &BehaviourChangeSprite::OnlyOneOnimationAtOnce);
    t.field("Sprites", &BehaviourChangeSprite::Sprites);
    t.field("ActionDelayInMs", &BehaviourChangeSprite::ActionDelayInMs);
    t.field("SoundDelayInMsec", &BehaviourChangeSprite::SoundDelayInMsec);
    t.field("OnClickSoundVolume", &BehaviourChangeSprite::OnClickSoundVolume);
    t.field("OnClickSound", &BehaviourChangeSprite::OnClickSound);
    t.field("UseAnim", &BehaviourChangeSprite::UseAnim);
    t.field("TargetGameObject", &BehaviourChangeSprite::TargetGameObject);
})

void BehaviourChangeSprite::Awake() {
    // A renderer set in the scene wins over the object's own.
    if (!TargetGameObject)
        TargetGameObject = Ref<SpriteRenderer>(gameObject().getComponent<SpriteRenderer>());
    if (!TargetGameObject)
        Log::warning("BehaviourChangeSprite on '{}' has no sprite renderer to change",
                     gameObject().path());
    if (Sprites.empty())
        Log::warning("BehaviourChangeSprite on '{}' has no sprites", gameObject().path());
}

Task<> BehaviourChangeSprite::Run() {
    if (IsRunning && OnlyOneOnimationAtOnce) co_return;
    IsRunning = true;
    auto self = shared_from_this();
    // The slower part decides the length. With UseAnim and no action delay the sprite part takes
    // 300 + 1000 ms, so a sound delay of 2000 ms makes the run last about 2000 ms.
    co_await WhenAll(changeSprite(), DelayedSound::Start(self, _soundManager, OnClickSound,
                                                         SoundDelayInMsec, OnClickSoundVolume));
    IsRunning = false;
}

Task<> BehaviourChangeSprite::changeSprite() {
    auto ct = destroyCancellationToken();
    co_await WallClockDelay::Wait(ActionDelayInMs, ct);
    if (UseAnim) {
        Tween::scale(transform(), 0.0f, kShrinkSeconds).setEase(Ease::InExpo);
        co_await WallClockDelay::Wait(int(kShrinkSeconds * 1000), ct);
    }
    showNextSprite();
    if (UseAnim) {
        Tween::scale(transform(), 1.0f, kGrowSeconds).setEase(Ease::InExpo);
        co_await WallClockDelay::Wait(int(kGrowSeconds * 1000), ct);
    }
    // With three sprites the counter reaches 3 after the last one and returns to 0 here.
    if (_spriteNo >= int(Sprites.size())) _spriteNo = 0;
}

void BehaviourChangeSprite::showNextSprite() {
    if (Sprites.empty()) return;
    // Needed as well as the wrap in changeSprite: when runs may overlap, another run can get here
    // while the first is still growing back and the counter is past the end.
    if (_spriteNo >= int(Sprites.size())) _spriteNo = 0;
    if (auto target = TargetGameObject.lock(); target && !target->isDestroyed())
        target->sprite = Sprites[std::size_t(_spriteNo)];
    ++_spriteNo;
}

} // namespace wm
