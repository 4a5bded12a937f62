#pragma once
// The touch rules of a character looking out of a window (the farm house's animals, the stall's
// fruits): a touch makes it talk and every fourth touch sends it out, a drag carries it after
// the finger and, past a fifth of the screen width, tells its window which way; the normal face
// returns a second after a touch ends. Its place in the window and the glide back into it are
// kept here too. The controller owns one and is called back through Hooks.

#include "characters/window_glide.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <memory>

namespace wm {

class TouchInfo;

class WindowCharacterTouch {
public:
    class Hooks {
    public:
        virtual void SetSmile() = 0;
        virtual void SetNormalFace() = 0;
        virtual void SetCurious() = 0;
        virtual Task<> Talk() = 0;
        virtual void raiseClickedManyTimes() = 0;
        virtual void raiseMovedFar(Vec2 direction) = 0;

    protected:
        ~Hooks() = default;
    };

    static constexpr int kTouchesToLeave = 4;
    static constexpr int kNormalFaceAfterMs = 1000;

    WindowCharacterTouch(Component& owner, Hooks& hooks);

    // Lets the sequences keep their controller alive, as the controller's own do.
    std::weak_ptr<Component> weak_from_this() const { return _owner.weak_from_this(); }

    void rememberStartPosition();
    void setOnStartPosition();
    void flyHome();
    void subscribe();
    void unsubscribe();

    void touched(const TouchInfo& touch);
    void swipeMoving(const TouchInfo& touch);
    // The curious face while `sound` plays once; a talk under way is not doubled.
    Task<> talk(const AudioClipRef& sound, float volume);

    int clickCounter() const { return _clickCounter; }
    void resetClickCounter() { _clickCounter = 0; }

private:
    Task<> TouchEndedAsync();
    Task<> TouchBeganAsync();
    void raiseMovedFar(const TouchInfo& touch);

    Component& _owner;
    Hooks& _hooks;
    Vec3 _startPosition;
    bool _talkRunning = false;
    SoundManager _soundManager;
    int _clickCounter = 0;
    int _touchSubscription = 0, _swipeSubscription = 0;
    WindowGlide _glide;
};

} // namespace wm
