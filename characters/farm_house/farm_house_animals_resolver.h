#pragma once
// Which animal looks out of the farm house window, the house's two buttons, and the free soft
// animals that come out: one template per window animal, in the same order. The free animals
// are named after their template and a running number shared by every species (cow0, pig1);
// beyond MaxInstantitedNumber the oldest is deactivated, not destroyed.

#include "characters/window_carousel.h"
#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/objects/signal.h"
#include "platform/scene/template_library.h"
#include "platform/tasks/task.h"

#include <functional>
#include <vector>

namespace wm {

class FarmHouseAnimalController;

class FarmHouseAnimalsResolver : public Component, private WindowCarousel::Hooks {
public:
    Ref<GameObject> ButtonAdd, ButtonChange;
    int currentAnimalIndex = 0;
    std::vector<TemplateRef> AnimalsToInstantiate;
    AudioClipRef AppearSound;
    int instantiatedNo = 0;
    int MaxInstantitedNumber = 3;
    bool InstantiateOnStart = false;
    // Where a free animal appears; off the left edge it would land behind the scene's wall.
    Vec3 AppearPosition{-10, -1, 0};
    // The free animals' scale, to match the characters already in the scene.
    float InstantiatedScale = 1;
    Signal<FarmHouseAnimalController&, Vec2> AnimalMovedFarFromHouse;

    void ShowNext(bool flyInto) { _carousel.ShowNext(flyInto); }
    void ShowPrev(bool flyInto) { _carousel.ShowPrev(flyInto); }
    Transform* ShowCurrent() { return _carousel.ShowCurrent(); }
    void HideAll() { _carousel.HideAll(); }
    void ShowButtons() { _carousel.ShowButtons(); }
    Task<> HideButtons() { return _carousel.HideButtons(); }
    // Both run on by themselves; the task is for whoever wants to wait.
    Task<> InstaniateCurrent();
    Task<> InstaniateRandom();

    const std::vector<Ref<GameObject>>& animals() const { return _carousel.characters(); }
    const std::vector<Ref<GameObject>>& instantiated() const { return _instantiated; }

protected:
    void Start() override;

private:
    bool isWindowCharacter(const GameObject& o) const override;
    void placeHome(GameObject& character) override;
    void flyHome(GameObject& character) override;
    std::function<void()> listenTo(GameObject& character) override;
    void keepAtMostMax();

    std::vector<Ref<GameObject>> _instantiated;
    SoundManager _soundManager;
    WindowCarousel _carousel{*this, *this, currentAnimalIndex, ButtonAdd, ButtonChange};
};

} // namespace wm
