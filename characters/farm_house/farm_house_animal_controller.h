#pragma once
// An animal looking out of the farm house window: a flat sprite with the soft characters' face
// parts (not a soft body). A touch makes it talk, every fourth touch sends it out of the house,
// and a drag carries it after the finger; dragged far enough it tells the house which way.
// Shown beside the window, it flies in rather than waiting there.

#include "characters/jelly_face.h"
#include "characters/window_character_touch.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/tasks/task.h"

namespace wm {

class TouchInfo;

class FarmHouseAnimalController : public Component, protected WindowCharacterTouch::Hooks {
public:
    AudioClipRef TalkSound;
    // A drag went past a fifth of the screen width: right, left, up or down.
    Signal<FarmHouseAnimalController&, Vec2> AnimalMovedFarFromHouse;
    // Every fourth touch.
    Signal<FarmHouseAnimalController&> ClickedManyTimes;

    void SetOnStartPosition() { _touch.setOnStartPosition(); }
    // Glides back into the window from wherever it was put beside it.
    void FlyHome() { _touch.flyHome(); }
    int clickCounter() const { return _touch.clickCounter(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSmile() override { _face.smile(); }
    void SetNormalFace() override { _face.normal(); }
    void SetCurious() override { _face.curious(); }
    Task<> Talk() override;

    void TouchInspector_OnTouch(TouchInfo& touch) { _touch.touched(touch); }
    void TouchInspector_OnSwipeMoving(TouchInfo& touch) { _touch.swipeMoving(touch); }

private:
    void raiseClickedManyTimes() override { ClickedManyTimes.raise(*this); }
    void raiseMovedFar(Vec2 direction) override { AnimalMovedFarFromHouse.raise(*this, direction); }

    JellyFace _face;
    WindowCharacterTouch _touch{*this, *this};
};

} // namespace wm
