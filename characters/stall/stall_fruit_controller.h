#pragma once
// A fruit looking out of the stall's window: a flat sprite with the soft characters' face parts.
// A touch makes it talk, every fourth touch sends it out as a free fruit, and a drag carries it
// after the finger; dragged far enough it tells the stall which way. A destroyed fruit keeps
// its face and stays quiet. Shown beside the window, it flies in rather than waiting there.

#include "characters/jelly_face.h"
#include "characters/window_character_touch.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/tasks/task.h"

namespace wm {

class TouchInfo;

class StallFruitController : public Component, protected WindowCharacterTouch::Hooks {
public:
    static constexpr float kTalkVolume = 0.6f;

    AudioClipRef TalkSound;
    // A drag went past a fifth of the screen width: right, left, up or down.
    Signal<StallFruitController&, Vec2> MovedFarFromHouse;
    // Every fourth touch.
    Signal<StallFruitController&> ClickedManyTimes;

    void SetOnStartPosition() { _touch.setOnStartPosition(); }
    // Glides back into the window from wherever it was put beside it.
    void FlyHome() { _touch.flyHome(); }
    int clickCounter() const { return _touch.clickCounter(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSmile() override;
    void SetNormalFace() override;
    void SetCurious() override;
    Task<> Talk() override;

    void TouchInspector_OnTouch(TouchInfo& touch) { _touch.touched(touch); }
    void TouchInspector_OnSwipeMoving(TouchInfo& touch) { _touch.swipeMoving(touch); }

private:
    void raiseClickedManyTimes() override { ClickedManyTimes.raise(*this); }
    void raiseMovedFar(Vec2 direction) override { MovedFarFromHouse.raise(*this, direction); }

    JellyFace _face;
    WindowCharacterTouch _touch{*this, *this};
};

} // namespace wm
