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

protected:
    void Start() override;

private:
    void replace(GameObject& other);

    Vec3 _startPosition{-15.91f, 3.24f, 0};
    // The vehicle just replaced: its other wheels touching in after its body change nothing.
    Ref<GameObject> _replaced;
};

} // namespace wm
