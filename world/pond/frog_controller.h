#pragma once
// The pond's frog: a jelly animal with touch rules of its own. A tap croaks with a curious face
// or jumps with a hiccup (about equally often, never while the last sound still plays); dragging
// it holds the leap pose and lets it bump into the other animals from then on. None of the
// animal's own tap and swipe reactions reach it, and it never pulls a crazy face. The first jump
// frees it from the "FrogCollider" that holds it on its lily pad.

#include "characters/animal_controller.h"

#include <memory>

namespace wm {

class Animator;

class FrogController : public AnimalController {
public:
    FrogController() : AnimalController("frog") {}

    // The croak or hiccup of the last tap is still playing: taps are ignored meanwhile.
    bool soundPlaying() const { return _soundTask && !_soundTask->isCompleted(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetCrazyFace() override {}

    void TouchInspector_OnSwipeFrog(TouchInfo& touchInfo);
    void TouchInspector_OnTouchFrog(TouchInfo& touchInfo);

private:
    Task<> OnTouchFrogAsync(std::shared_ptr<TouchInfo> touchInfo);
    void ChangeLayerToCollideWithanimals();
    // Three curious blinks over the croak. Overrides the animal's talk, which only the
    // animal's own tap (not subscribed here) would reach.
    Task<> Talk() override;
    Task<> Jump();
    std::shared_ptr<Task<>> remember(const AudioClipRef& sound);
    void hideShadow();
    void play(const char* state);
    bool begunOnFrog(const TouchInfo& touchInfo) const;

    // Shared with the sequence that waits for it.
    std::shared_ptr<Task<>> _soundTask;
    Ref<Animator> _animator;
    int _touchSubscription = 0, _swipeSubscription = 0;
};

} // namespace wm
