/*
 * Keeps the list of enabled animators and advances each one per frame. Animators join and leave
 * through add and remove, possibly from inside the pass itself, so a removal then leaves a null
 * that is swept out afterwards.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"

#include <algorithm>

namespace wm {

WM_RUNTIME_MODULE(AnimationSystem, 300)

AnimationSystem* AnimationSystem::current() {
    auto* r = Runtime::tryCurrent();
    return r ? r->system<AnimationSystem>() : nullptr;
}

// Adding twice has no effect, so an animator is not advanced twice in a frame.
void AnimationSystem::add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end())
        animators_.push_back(a);
}

void AnimationSystem::remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (iterating_)
        *it = nullptr; // an animator may switch another (or itself) off mid-pass
    else
        animators_.erase(it);
}

void AnimationSystem::animate(float dt) {
    iterating_ = true;
    // Animators enabled during the pass start next frame.
    std::size_t n = animators_.size();
    // Goes by index because an add during the pass can reallocate the vector and would invalidate
    // iterators.
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->advance(dt);
    iterating_ = false;
    std::erase(animators_, nullptr);
}

std::size_t AnimationSystem::animatorCount() const {
    return std::size_t(std::count_if(animators_.begin(), animators_.end(),
                                     [](Animator* a) { return a != nullptr; }));
}

} // namespace wm
