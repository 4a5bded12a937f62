#pragma once
// Sends the small vehicles down the road one at a time, in a shuffled order: each starts at the
// same place beyond the left edge, and when anything runs into the dispatcher's collider the
// vehicle on the road is replaced by the next.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/scene/template_library.h"

#include <vector>

namespace wm {

class VehiclesDispatcher : public Component {
public:
    std::vector<TemplateRef> VehicleControllers;
    int currentIndex = 0;
    Ref<GameObject> Instantiated;
    int instantiatedNo = 0;

    void InstaniateCurrent();
    void InstaniateNext();
    void InstaniatePrev();

    Vec3 startPosition() const { return _startPosition; }

    void OnCollisionEnter2D(Collision2D&) override;
    void OnTriggerEnter2D(Collider2D&) override;
    void OnCollisionExit2D(Collision2D&) override;
    void OnTriggerExit2D(Collider2D&) override;

protected:
    void Start() override;

private:
    // A thing is what ran in as a whole: the top of the part's family, or one of our vehicles.
    GameObject* thingOf(GameObject& part) const;
    void entered(GameObject& part);
    void left(GameObject& part);
    void replace();

    Vec3 _startPosition{-15.91f, 3.24f, 0};
    // Parts of each thing inside: only a thing's first part in changes the vehicle, and the
    // vehicle just replaced changes nothing more.
    std::vector<std::pair<Ref<GameObject>, int>> _inside;
    Ref<GameObject> _replaced;
};

} // namespace wm
