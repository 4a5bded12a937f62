/*
 * Shared touch handling and copy making for dispatchers that differ in which touches count. A
 * touch begun on this object goes to creates(), then to InstaniateNext, which steps the index and
 * leaves the rest to InstaniateCurrent. The copies are kept in a CopyList, cleaned before each
 * creation and trimmed after it.
 */
#include "world/dispatchers/touch_template_dispatcher.h"

#include "core/input/hit_list.h"
#include "core/input/touch_inspector.h"
#include "platform/core/log.h"
#include "platform/scene/scene_loader.h"

#include <fmt/format.h>

namespace wm {

void TouchTemplateDispatcher::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &TouchTemplateDispatcher::TouchInspector_OnTouch);
}

void TouchTemplateDispatcher::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
    _touchSubscription = 0;
}

void TouchTemplateDispatcher::TouchInspector_OnTouch(TouchInfo& touchInfo) {
    if (touchInfo.IsSwipe || !hitListHas(touchInfo.StartInstancesIds, transform())) return;
    // The phase is not tested here, so creates() has to select one; otherwise a single touch could
    // make a copy in several phases. FlyingObjectsDispatcher accepts only Ended.
    if (!creates(touchInfo)) return;
    InstaniateNext(Vec3(touchInfo.StartPositionWorldPoint())).Forget();
}

Task<> TouchTemplateDispatcher::InstaniateNext(Vec3 position) {
    int count = int(templates.size());
    if (count > 0) currentIndex = (currentIndex + 1) % count;
    return InstaniateCurrent(position);
}

Task<> TouchTemplateDispatcher::InstaniatePrev(Vec3 position) {
    int count = int(templates.size());
    // With 4 templates, index 0 wraps to 3; with none the index is left alone.
    if (count > 0) currentIndex = currentIndex - 1 < 0 ? count - 1 : currentIndex - 1;
    return InstaniateCurrent(position);
}

Task<> TouchTemplateDispatcher::InstaniateCurrent(Vec3 position) {
    // Must come before the trim below, which stops at a front entry whose object is gone.
    _instantiated.cleanUp();
    if (currentIndex < 0 || currentIndex >= int(templates.size()) || !templates[currentIndex]) {
        Log::warning("'{}': {} has no template at index {} of {}", gameObject().path(), typeName(),
                     currentIndex, templates.size());
        co_return;
    }
    const TemplateRef& t = templates[currentIndex];
    GameObject* made = SceneLoader::instantiate(t, &transform(), position);
    if (!made) co_return;
    made->transform().setRotation(0);
    made->setName(fmt::format("{}{}", t->name, instantiatedNo));
    ++instantiatedNo;
    // Number and list are updated before the wait, so a touch arriving during the trim gets the
    // next number and sees this copy. `made` and `t` are not used after it.
    _instantiated.append(made->self());
    co_await _instantiated.trim(MaxObjectsCount);
}

} // namespace wm
