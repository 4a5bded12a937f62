/*
 * Watches the number of live copies in the ObjectsDispatcher and asks it for a new one when the
 * count has been zero for the whole delay. Start must run first, as it finds the dispatcher,
 * measures the screen and sets the timer.
 */
#include "world/dispatchers/small_chick_dispatcher.h"

#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

namespace wm {

WM_REGISTER_COMPONENT(SmallChickDispatcher, [](auto& t) {
    t.field("DelayToShowInSec", &SmallChickDispatcher::DelayToShowInSec);
})

void SmallChickDispatcher::Start() {
    _objectsDispatcher = gameObject().getComponent<ObjectsDispatcher>();
    if (!_objectsDispatcher)
        Log::warning("'{}': SmallChickDispatcher finds no ObjectsDispatcher on its object",
                     gameObject().path());
    if (auto* camera = Camera::main()) {
        // The orthographic size is half the view height: size 5 and aspect 1.6 give a height of 10
        // and a width of 16.
        _screenHeight = 2 * camera->orthographicSize;
        _screenWidth = _screenHeight * camera->aspect();
    }
    _timer = DelayToShowInSec;
}

void SmallChickDispatcher::Update() {
    auto dispatcher = _objectsDispatcher.lock();
    if (!dispatcher || dispatcher->isDestroyed() || dispatcher->InstantiatedCount() != 0) return;
    _timer -= Runtime::current().clock().deltaTime();
    if (_timer > 0) return;
    showChick().Forget();
    // Restarted whatever the outcome, so a failed attempt waits the full delay before the next.
    _timer = DelayToShowInSec;
}

Task<> SmallChickDispatcher::showChick() {
    auto dispatcher = _objectsDispatcher.lock();
    // For a width of 16 this is x 9.6, past the right edge at 8 when the camera is centred on x 0.
    auto chick = co_await dispatcher->InstaniateNext({0.6f * _screenWidth, -4.5f, 0}, &transform());
    if (!chick) co_return;
    // Fewer than ten chicks made: the copy bears its template's name exactly.
    std::string name = chick->name();
    // Cuts off the number the dispatcher appended, "Chick7" to "Chick"; pop_back on an empty
    // string is undefined.
    if (!name.empty()) name.pop_back();
    chick->setName(name);
}

} // namespace wm
