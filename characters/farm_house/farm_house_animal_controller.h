#pragma once
// An animal looking out of the farm house window: a flat sprite with the soft characters' face
// parts (not a soft body). A touch makes it talk, every fourth touch sends it out of the house,
// and a drag carries it after the finger; dragged far enough it tells the house which way.
// Shown beside the window, it flies in rather than waiting there.

#include "characters/jelly_face.h"
#include "characters/window_glide.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/tasks/task.h"

namespace wm {

class TouchInfo;

class FarmHouseAnimalController : public Component {
public:
    AudioClipRef TalkSound;
    // A drag went past a fifth of the screen width: right, left, up or down.
    Signal<FarmHouseAnimalController&, Vec2> AnimalMovedFarFromHouse;
    // Every fourth touch.
    Signal<FarmHouseAnimalController&> ClickedManyTimes;

    void SetOnStartPosition();
    // Glides back into the window from wherever it was put beside it.
    void FlyHome();
    int clickCounter() const { return _clickCounter; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetSmile() { _face.smile(); }
    virtual void SetNormalFace() { _face.normal(); }
    virtual void SetCurious() { _face.curious(); }
    virtual Task<> Talk();

    void TouchInspector_OnTouch(TouchInfo& touch);
    void TouchInspector_OnSwipeMoving(TouchInfo& touch);

private:
    Task<> TouchEndedAsync();
    Task<> TouchBeganAsync();
    void raiseMovedFar(const TouchInfo& touch);

    JellyFace _face;
    Vec3 _startPosition;
    bool _talkRunning = false;
    SoundManager _soundManager;
    int _clickCounter = 0;
    int _touchSubscription = 0, _swipeSubscription = 0;
    WindowGlide _glide;
};

} // namespace wm
