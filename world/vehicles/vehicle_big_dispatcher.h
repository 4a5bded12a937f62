#pragma once
// Answers a long swipe over a big vehicle (ChangeVehicleBigCmd): the vehicle drives out the way
// the finger went and the next one from the list drives in from the side the swipe came from,
// to stop at this place. One change at a time per place; a leaving vehicle that never reaches
// the edge (stuck, tipped over) is removed after a while, so vehicles stay bounded.

#include "core/events/messages.h"
#include "core/events/subscriber.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <vector>

namespace wm {

class VehicleBigController;

class VehicleBigDispatcher : public Component,
                             public Events::ISubscriber<Events::ChangeVehicleBigCmd> {
public:
    std::vector<TemplateRef> Vehicles;
    Ref<GameObject> Current;        // the vehicle standing at this place
    float ParkedX = -2;             // where a vehicle comes to stand
    float EntryX = 14;              // how far out a new vehicle starts (either side)
    float LeavingTimeoutInSec = 15; // also how long a change waits for the new one to arrive
    int currentIndex = 0;

    void OnEventHandler(const Events::ChangeVehicleBigCmd& cmd) override;

    bool changing() const;
    GameObject* arriving() const { return _arriving.get(); }

protected:
    void Start() override;
    void Update() override;

private:
    GameObject* spawnNext(bool fromRight, float y);

    Ref<GameObject> _arriving;
    float _arrivingSeconds = 0;
    std::vector<std::pair<Ref<GameObject>, float>> _leaving; // with seconds left
    int _spawned = 0;
};

} // namespace wm
