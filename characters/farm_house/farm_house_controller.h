#pragma once
// The farm house: its add button lets the window animal out, its change button shows the next
// one, and a window animal dragged far sideways shows the next or previous animal, dragged up
// or down it comes out.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"

namespace wm {

class FarmHouseAnimalController;
class FarmHouseAnimalsResolver;
class TouchInfo;

class FarmHouseController : public Component {
public:
    // For the house's animations.
    void ShowAnimal();
    Task<> HideAnimal();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void TouchInspector_OnTouch(TouchInfo& touch);
    void OnAnimalMovedFarFromHouse(FarmHouseAnimalController& sender, Vec2 direction);

private:
    Task<> AddAsync();

    Ref<FarmHouseAnimalsResolver> _animalsResolver;
    bool _adding = false;
    int _touchSubscription = 0;
};

} // namespace wm
