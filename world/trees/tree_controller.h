#pragma once
// A fruit tree: a touch on the tree alone sheds leaves with a rustle, a swipe from it plays the
// falling-leaves sound, and once every fruit lies on the ground they all return to the branches
// 5 s later, each as its next kind.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "world/trees/falling_fruit_controller.h"
#include "world/trees/leaf_shower.h"

#include <vector>

namespace wm {

class TreeController : public Component {
public:
    AudioClipRef OnTouchSound;
    AudioClipRef FallingLeavesSound;

    bool leavesFalling() const { return _leaves.falling(); }
    bool revertingFallenFruits() const { return _revertingFallenFruits; }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> stopLeavesLater();
    Task<> playFallingLeaves();
    Task<> revertFallenFruits();
    bool allFallen() const;

    LeafShower _leaves;
    std::vector<Ref<FallingFruitController>> _fallingFruits;
    bool _revertingFallenFruits = false;
    SoundManager _soundManager;
    bool _playingSoundLeavesFalling = false;
    int _touchSubscription = 0;
    int _swipeSubscription = 0;
};

} // namespace wm
