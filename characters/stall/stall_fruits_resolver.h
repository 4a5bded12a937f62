#pragma once
// Which fruit looks out of the stall's window, the stall's two buttons, and the free soft fruits
// that come out: one template per window fruit, in the same order. A free fruit is pushed in
// with 650 times the mass of a point of its soft body; beyond MaxInstantitedNumber the oldest is
// destroyed through its Destroyable.

#include "characters/window_carousel.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/scene/template_library.h"
#include "platform/tasks/task.h"

#include <functional>
#include <vector>

namespace wm {

class StallFruitController;

class StallFruitsResolver : public Component, private WindowCarousel::Hooks {
public:
    static constexpr float kPushPerMass = 13.0f / 0.02f;

    Ref<GameObject> ButtonAdd, ButtonChange;
    int currentAnimalIndex = 0;
    std::vector<TemplateRef> FruitsToInstantiate;
    int instantiatedNo = 0;
    int MaxInstantitedNumber = 3;
    AudioClipRef AppearSound;
    bool InstantiateOnStart = false;
    // Where a free fruit appears; off the left edge it would land behind the scene's wall.
    Vec3 AppearPosition{-10, 0.5f, 0};
    // The free fruits' scale, to match the characters already in the scene.
    float InstantiatedScale = 1;

    void ShowNext(bool flyInto) { _carousel.ShowNext(flyInto); }
    void ShowPrev(bool flyInto) { _carousel.ShowPrev(flyInto); }
    Transform* ShowCurrent() { return _carousel.ShowCurrent(); }
    void HideAll() { _carousel.HideAll(); }
    void ShowButtons() { _carousel.ShowButtons(); }
    Task<> HideButtons() { return _carousel.HideButtons(); }
    // Both run on by themselves; the task is for whoever wants to wait.
    Task<> InstaniateCurrent();
    Task<> InstaniateRandom();

    const std::vector<Ref<GameObject>>& fruits() const { return _carousel.characters(); }
    const std::vector<Ref<GameObject>>& instantiated() const { return _instantiated; }

protected:
    void Start() override;

private:
    bool isWindowCharacter(const GameObject& o) const override;
    void placeHome(GameObject& character) override;
    void flyHome(GameObject& character) override;
    std::function<void()> listenTo(GameObject& character) override;
    void OnMovedFarFromHouse(Vec2 direction);
    void keepAtMostMax();
    static void push(Ref<GameObject> fruit);

    std::vector<Ref<GameObject>> _instantiated; // oldest first
    SoundManager _soundManager;
    WindowCarousel _carousel{*this, *this, currentAnimalIndex, ButtonAdd, ButtonChange};
};

} // namespace wm
