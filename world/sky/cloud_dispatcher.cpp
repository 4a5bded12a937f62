/*
 * Runs the sky as a list of slots, where a slot holds one cloud and, at the same index in a second
 * list, the id of the subscription to that cloud's collisions. Start fills the slots from the
 * clouds below this object, and Update swaps a slot's cloud once it has drifted out on the left.
 * The cloud does the drifting itself, from the distance and speed Prepare gives it. Collisions
 * come back through the subscription and may end in a puff.
 */
#include "world/sky/cloud_dispatcher.h"

#include "characters/animal_controller.h"
#include "core/helpers/nimbus_helper.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "world/sky/jelly_cloud_controller.h"

namespace wm {

WM_REGISTER_COMPONENT(CloudDispatcher,
                      [](auto& t) { t.field("CloudTemplate", &CloudDispatcher::CloudTemplate); })

void CloudDispatcher::Start() {
    auto* camera = Camera::main();
    Vec2 corner = camera ? camera->viewportToWorldPoint({1, 1}) : Vec2{};
    _topRightCorner = {corner.x, corner.y, 1};
    float cx = corner.x, cy = corner.y;
    if (!CloudTemplate)
        Log::warning("'{}': CloudDispatcher has no cloud template", gameObject().path());
    // Spacing by the right edge's x brings the clouds in one after another: with cx = 9 they start
    // at x = 11, 20 and 29.
    CreateCloud("cloud1", {cx + 2, cy - 0.9f, 1});
    CreateCloud("cloud2", {2 * cx + 2, cy - 1.7f, 1});
    CreateCloud("cloud3", {3 * cx + 2, cy - 1.3f, 1});
    for (auto* cloud : gameObject().getComponentsInChildren<JellyCloudController>()) {
        // The slot must exist before Prepare, which looks the cloud up here and returns without
        // subscribing if it is not found.
        _clouds.emplace_back(cloud);
        _subscriptions.push_back(0);
        Prepare(*cloud);
    }
}

JellyCloudController* CloudDispatcher::CreateCloud(const std::string& name, Vec3 position) {
    if (!CloudTemplate) return nullptr;
    auto* object = SceneLoader::instantiate(CloudTemplate, &transform(), position);
    if (!object) return nullptr;
    // Before its first frame, so its soft body names the points after it.
    object->setName(name);
    object->transform().setRotation(0);
    auto* cloud = object->getComponent<JellyCloudController>();
    if (!cloud) {
        Log::warning("'{}': cloud template '{}' has no JellyCloudController", gameObject().path(),
                     CloudTemplate->name);
        GameObject::destroy(object);
    }
    return cloud;
}

void CloudDispatcher::Prepare(JellyCloudController& cloud) {
    float s = Random::range(0.6f, 0.7f);
    cloud.transform().setLocalScale({s, s});
    // The cloud reads these when its own Update starts the drift, so they must be set before that.
    // 50 units at 0.2 units per second take 250 s.
    cloud.MoveOnStartDistanceX = -50;
    cloud.MoveOnStartSpeed = Random::range(0.2f, 0.205f);
    std::size_t slot = 0;
    while (slot < _clouds.size() && _clouds[slot].get() != &cloud)
        ++slot;
    if (slot == _clouds.size()) return;
    cloud.OnColision.unsubscribe(_subscriptions[slot]);
    _subscriptions[slot] = cloud.OnColision.subscribe(this, &CloudDispatcher::OnCloudCollision);
}

bool CloudDispatcher::ShouldReplace(JellyCloudController& cloud) const {
    // Clouds still waiting beyond the right edge are unseen too; the test on x keeps them from
    // being replaced.
    return !NimbusHelper::IsTargetVisible(&cloud.gameObject()) &&
           cloud.transform().position().x < 0 && !cloud.IsSwipePrelonged;
}

void CloudDispatcher::Update() {
    for (std::size_t slot = 0; slot < _clouds.size(); ++slot) {
        auto cloud = _clouds[slot].lock();
        if (!cloud || cloud->isDestroyed() || cloud->gameObject().isDestroyed()) continue;
        if (!ShouldReplace(*cloud)) continue;
        std::string name = cloud->gameObject().name();
        float y = cloud->transform().position().y;
        cloud->OnColision.unsubscribe(_subscriptions[slot]);
        _subscriptions[slot] = 0;
        GameObject::destroy(&cloud->gameObject());
        _clouds[slot] = {};
        auto* fresh = CreateCloud(name, {1.5f * _topRightCorner.x + 2, y, 1});
        // With no fresh cloud the slot stays empty, and later updates skip it.
        if (!fresh) continue;
        _clouds[slot] = Ref<JellyCloudController>(fresh);
        Prepare(*fresh);
    }
}

void CloudDispatcher::OnDestroy() {
    for (std::size_t slot = 0; slot < _clouds.size(); ++slot)
        if (auto cloud = _clouds[slot].lock()) cloud->OnColision.unsubscribe(_subscriptions[slot]);
}

void CloudDispatcher::OnCloudCollision(JellyCloudController& sender, Collider2D& collider) {
    GameObject& other = collider.gameObject();
    if (!other.compareTag("Animals")) return;
    const std::string& name = other.name();
    if (name.find("Point") == std::string::npos) return;
    // The text before the first space is taken as the owner's name: "Cat Ref Point 3" gives "Cat".
    auto* owner = GameObject::find(name.substr(0, name.find(' ')));
    auto* animal = owner ? owner->getComponent<AnimalController>() : nullptr;
    // Only for an animal the child is holding: one that merely falls in does nothing.
    if (animal && animal->BeingTouched) sender.PlayTouchEffect().Forget();
}

} // namespace wm
