#pragma once
// A worm with a shell: a touch makes it hide for 3 s and come out crawling the other way; a
// touch while hidden only plays a knock. Leaving the screen does not remove it; its dispatcher
// does, and then it hurries off for 8 s before it is gone.

#include "core/helpers/i_destroyable.h"
#include "world/creatures/worm_controller.h"

namespace wm {

class SnailController : public WormController, public IDestroyable {
public:
    bool HideOnClick = true;
    AudioClipRef WhenHiddenSound;

    SnailController() { VelocityLeft = 0.5f; }

    void OnClick() override;
    bool DestroyInProgress() const override { return _destroyInProgress; }
    Task<> Destroy() override;
    bool hidden() const { return _isHidden; }

protected:
    void OnBecameInvisible() override {}

private:
    Task<> hide();

    Vec2 _velocity;
    bool _isHidden = false;
    bool _destroyInProgress = false;
};

} // namespace wm
