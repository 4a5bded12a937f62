#pragma once
// A letter block: shows one letter of the current language's alphabet; a tap flips it about
// its vertical axis to the next letter, with a sound. The turning part is the child "face", so
// the block's own collider never goes edge-on.

#include "core/audio/sound_manager.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"
#include "world/photo_frame/letters_resolver.h"

namespace wm {

class SpriteRenderer;
class TouchInfo;

class LetterCardController : public Component {
public:
    Ref<LettersResolver> Letters;
    int Position = 1; // 1-based, in the alphabet of the current language
    int Step = 1;     // letters a flip moves on
    AudioClipRef FlipSound;
    float FlipSeconds = 0.5f;

    int position() const { return Position; }
    bool flipping() const { return _flipping; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void TouchInspector_OnTouch(TouchInfo& touch);
    Task<> Flip();
    void ShowLetter();

    Ref<SpriteRenderer> _letter;
    Ref<GameObject> _face;
    SoundManager _soundManager;
    bool _flipping = false;
    int _touchSubscription = 0;
};

} // namespace wm
