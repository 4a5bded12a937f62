#pragma once
// The orthographic camera. Screen positions are pixels with the origin at the bottom-left;
// viewport positions run 0..1 over the screen; world units are the scene's.

#include "platform/core/math.h"
#include "platform/objects/component.h"

namespace wm {

class Camera : public Component {
public:
    float orthographicSize = 5; // half the visible height, world units
    Color backgroundColor{0.59f, 0.82f, 0.96f, 1};

    // The camera tagged "MainCamera", else the first enabled one; null when there is none.
    static Camera* main();

    float aspect() const; // screen width / height
    Vec2 position() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    Rect viewRect() const; // world rectangle the screen shows

    Vec2 screenToWorldPoint(Vec2 px) const;
    Vec2 worldToScreenPoint(Vec2 world) const;
    Vec2 viewportToWorldPoint(Vec2 viewport) const;
    Vec2 worldToViewportPoint(Vec2 world) const;
    float pixelsPerUnit() const;

    bool isVisible(const Rect& worldBounds) const { return viewRect().overlaps(worldBounds); }

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

} // namespace wm
