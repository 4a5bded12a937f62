#pragma once
// Switches the light of its object on when night comes (the sun begins to set) and off when the
// day comes back, quietly; in between a child's taps still switch it. A vehicle that drives in
// at night comes with its lights on. Without a sun in the scene it does nothing.

#include "platform/objects/component.h"

#include <optional>

namespace wm {

class SunController;

class LightsAtNight : public Component {
public:
    bool isNight() const { return _night.value_or(false); }

protected:
    void Start() override;
    void Update() override;

private:
    std::optional<bool> nightNow() const;

    Ref<SunController> _sun;
    std::optional<bool> _night;
};

} // namespace wm
