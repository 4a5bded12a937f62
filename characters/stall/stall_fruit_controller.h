#pragma once
// A fruit looking out of the stall's window: a flat sprite with the soft characters' face parts.
// A touch makes it talk, every fourth touch sends it out as a free fruit, and a drag carries it
// after the finger; dragged far enough it tells the stall which way. A destroyed fruit keeps
// its face and stays quiet. Shown beside the window, it flies in rather than waiting there.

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

class StallFruitController : public Component {
public:
    static constexpr float kTalkVolume = 0.6f;

    AudioClipRef TalkSound;
    // A drag went past a fifth of the screen width: right, left, up or down.
    Signal<StallFruitController&, Vec2> MovedFarFromHouse;
    // Every fourth touch.
    Signal<StallFruitController&> ClickedManyTimes;

    void SetOnStartPosition();
    // Glides back into the window from wherever it was put beside it.
    void FlyHome();
    int clickCounter() const { return _clickCounter; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void SetSmile();
    virtual void SetNormalFace();
    virtual void SetCurious();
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
