#pragma once
// The speech bubble of a character (its child "talkBubble"). It pops in while the character
// talks and out afterwards; one bubble in the scene is shown at a time. Tapping the shown bubble
// says the character's voice line in the current language.

#include "core/audio/localized_sounds.h"
#include "core/audio/sound_manager.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

#include <string>

namespace wm {

class Animator;
class TouchInfo;

class TalkBubbleController : public Component {
public:
    // The bubble shown in the scene now, if any; one for the whole program.
    static inline Ref<TalkBubbleController> ActiveInstance;

    LocalizedSounds Talks;

    // Pops in; completes when it is in and the bubble shown before it has popped out.
    Task<> Show();
    // Pops out; completes when it is hidden.
    Task<> Hide();

    bool isSaying() const { return _isRunning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TouchInspector_OnTouch(TouchInfo& touchInfo);

private:
    Task<> SayAsync();
    // Starts a state unless it already plays, so a second Show or Hide in a row does not
    // restart the pop.
    void playState(const std::string& state);
    void rebind();
    bool animatorShown() const;

    SoundManager _talkSoundManager;
    Ref<Animator> _animator;
    bool _isRunning = false;
    // Counts pops in and out: a pop that a later one overtook does not finish.
    int _popNumber = 0;
    int _touchSubscription = 0;
};

} // namespace wm
