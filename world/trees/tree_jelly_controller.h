#pragma once
// A tree that sheds leaves when touched; an animal hiding in its crown, when it has one, peeps
// out instead of the tree's own rustle. Swipes play the falling-leaves sound only when
// SwipeOnMove is off.

#include "core/audio/sound_manager.h"
#include "core/input/touch_info.h"
#include "platform/objects/component.h"
#include "world/trees/animal_in_tree_controller.h"
#include "world/trees/leaf_shower.h"

namespace wm {

class TreeJellyController : public Component {
public:
    AudioClipRef OnTouchSound;
    AudioClipRef FallingLeavesSound;
    bool SwipeOnMove = true;

    bool leavesFalling() const { return _leaves.falling(); }

    void TouchInspector_OnTouch(TouchInfo& touchInfo);
    void TouchInspector_OnSwipe(TouchInfo& touchInfo);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> stopLeavesLater();
    Task<> playFallingLeaves();

    LeafShower _leaves;
    Ref<AnimalInTreeController> _animalInTree;
    SoundManager _soundManager;
    bool _playingSoundLeavesFalling = false;
    int _touchSubscription = 0;
    int _swipeSubscription = 0;
};

} // namespace wm
