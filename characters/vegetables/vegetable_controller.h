#pragma once
// A small vegetable from the crate. It floats inside the crate until it jumps out, then falls,
// can be dragged and thrown, and is eaten by the animal it is thrown onto. A tap hops it one
// time in five; otherwise it leaps in an arc into a random animal's mouth.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/renderer.h"
#include "platform/tasks/task.h"

#include <optional>

namespace wm {

class SwipeController;
class TouchInfo;

class VegetableController : public Component {
public:
    Color CrumbsColor = Color::white();
    Vec3 InitPosition;

    Task<> Jump();

    bool leaping() const { return _leaping; }
    bool thrown() const { return _lastSwipeStopTime.has_value(); }
    GameObject* eater() const { return _eater.get(); }

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Start() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize();
    void subscribeSwipes();
    void unsubscribeSwipes();
    void OnStartSwipe(TouchInfo& touch);
    void OnStopSwipe(TouchInfo& touch);
    void startLeap();
    void leapStep();
    void EaterEat();
    void setGravity(float scale) const;
    bool began(const TouchInfo& touch) const;

    Ref<SwipeController> _swipeController;
    Ref<Renderer> _renderer;
    Ref<Rigidbody2D> _rigidBody, _massRigidBody;
    Ref<GameObject> _eater;
    Vec3 _jumpEndPos, _jumpStartPos;
    float _jumpTime = 0;
    float _jumpHeight = 2;
    std::optional<double> _lastSwipeStopTime;
    bool _isInit = false;
    bool _leaping = false, _leapFirstFrame = false;
    int _startSubscription = 0, _stopSubscription = 0;
};

} // namespace wm
