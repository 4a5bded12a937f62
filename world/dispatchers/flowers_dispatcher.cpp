/*
 * Turns a tap into a flower under this object, placed where the touch began. The touch handler
 * picks InstaniateNext or InstaniateCurrent, and both end in InstaniateCurrent, which makes the
 * copy, sets it up and records it before trimming the list and playing a sound. The changer of the
 * newest flower is remembered because it tells the next tap how many sprites there are to step
 * through.
 */
#include "world/dispatchers/flowers_dispatcher.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"

#include <fmt/format.h>

namespace wm {

WM_REGISTER_COMPONENT(FlowersDispatcher, [](auto& t) {
    t.field("AudioClips", &FlowersDispatcher::AudioClips);
    t.field("Flower", &FlowersDispatcher::Flower);
    t.field("instantiatedNo", &FlowersDispatcher::instantiatedNo);
    t.field("currentIndex", &FlowersDispatcher::currentIndex);
    t.field("MaxObjectsCount", &FlowersDispatcher::MaxObjectsCount);
})

void FlowersDispatcher::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &FlowersDispatcher::TouchInspector_OnTouch);
}

void FlowersDispatcher::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void FlowersDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || touchInfo.Phase != TouchPhase::Ended) return;
    if (!hitListHas(touchInfo.StartInstancesIds, transform())) return;
    Vec3 at(touchInfo.StartPositionWorldPoint());
    // While no flower's sprite changer is known the first kind is shown, not the second.
    if (_spriteChanger.alive())
        InstaniateNext(at).Forget();
    else
        InstaniateCurrent(at).Forget();
}

int FlowersDispatcher::spriteCount() const {
    auto changer = _spriteChanger.lock();
    return changer ? int(changer->Sprites.size()) : 0;
}

Task<> FlowersDispatcher::InstaniateNext(Vec3 position) {
    int count = spriteCount();
    // With no live changer the count is 0 and the index stays as it is, which also avoids a modulo
    // by zero.
    if (count > 0) currentIndex = (currentIndex + 1) % count;
    return InstaniateCurrent(position);
}

Task<> FlowersDispatcher::InstaniatePrev(Vec3 position) {
    int count = spriteCount();
    // Wraps downwards: with 4 sprites, index 0 becomes 3.
    if (count > 0) currentIndex = currentIndex - 1 < 0 ? count - 1 : currentIndex - 1;
    return InstaniateCurrent(position);
}

Task<> FlowersDispatcher::InstaniateCurrent(Vec3 position) {
    _instantiated.cleanUp();
    if (!Flower) {
        Log::warning("'{}': FlowersDispatcher has no Flower template", gameObject().path());
        co_return;
    }
    GameObject* made = SceneLoader::instantiate(Flower, &transform(), position);
    if (!made) co_return;
    auto flower = made->self();
    flower->transform().setRotation(0);
    auto* changer = flower->getComponent<SpriteChanger>();
    // The index is checked against this flower's own sprites, since InstaniateCurrent can run
    // before any changer is known. A flower that fails is destroyed before it is named, counted or
    // listed.
    if (!changer || currentIndex < 0 || currentIndex >= int(changer->Sprites.size())) {
        Log::warning("'{}': the flower template has no SpriteChanger sprite {}",
                     gameObject().path(), currentIndex);
        GameObject::destroy(flower.get());
        co_return;
    }
    _spriteChanger = changer;
    const std::string& sprite = changer->Sprites[currentIndex].name;
    // Keeps what follows the last slash: "plants/rose" with number 3 gives "rose3". Without a
    // slash rfind returns npos, and adding 1 wraps to 0, so the whole name is used.
    flower->setName(fmt::format("{}{}", sprite.substr(sprite.rfind('/') + 1), instantiatedNo));
    ++instantiatedNo;
    flower->transform().setLocalScale({1, 0.7f});
    changer->ChangeSprite(currentIndex);
    _instantiated.append(flower);
    co_await _instantiated.trim(MaxObjectsCount);
    // The dispatcher may have been destroyed while the trim was awaited; an empty clip list would
    // make the modulo below divide by zero.
    if (AudioClips.empty() || isDestroyed()) co_return;
    // The number has already been raised, so with 3 clips the first flower (number 0) plays clip 1
    // unless another was made during the trim.
    co_await _soundManager.PlayOnce(AudioClips[instantiatedNo % AudioClips.size()],
                                    destroyCancellationToken(), 0.8f);
}

} // namespace wm
