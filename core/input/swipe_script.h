#pragma once
// Throws a soft body the way any one-finger swipe went, anywhere on the screen: the faster the
// swipe, the harder the throw.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class JellySprite;

class SwipeScript : public Component {
public:
    Vec2 startPos;            // pixels
    Vec2 endPos;              // pixels
    Vec2 direction;           // pixels, start minus end
    float touchTimeStart = 0; // game seconds
    float touchTimeFinish = 0;
    float timeInterval = 0; // seconds
    float throwForce = 0.3f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<JellySprite> _jelly;
};

} // namespace wm
