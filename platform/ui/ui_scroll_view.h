#pragma once
// A viewport onto content larger than itself: the content (a direct child with a RectTransform)
// follows a dragging finger or pointer, stays inside the view's edges, and glides on after a
// flick when inertia is on. Normalised position: x 0 shows the content's left edge, 1 its right
// edge; y 0 its bottom, 1 its top. An axis whose content fits the view reads 0.

#include "platform/objects/component.h"
#include "platform/objects/signal.h"
#include "platform/ui/rect_transform.h"

#include <optional>

namespace wm {

class UiScrollView : public Component {
public:
    Ref<RectTransform> content;
    bool horizontal = true, vertical = true; // axes that dragging moves
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the glide speed left after one second
    bool clipContent = true;         // children draw and catch input only inside the view
    Signal<Vec2> onValueChanged;     // the new normalised position

    Vec2 normalizedPosition() const;
    // Clamped to 0..1 on each axis; either axis, whatever `horizontal` and `vertical` say.
    void setNormalizedPosition(Vec2 p);
    void setHorizontalNormalizedPosition(float x);
    void setVerticalNormalizedPosition(float y);
    Vec2 velocity() const { return velocity_; } // view units per second
    bool isDragging() const { return dragging_; }
    void stopMovement() { velocity_ = {}; }

    // Called by the pointer dispatcher with movement in canvas units.
    void beginDrag();
    void drag(Vec2 canvasDelta, float dt);
    void endDrag();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Geometry {
        Vec2 view;        // the view's size, its own units
        Rect content;     // the content's box in the view's units
        Vec2 canvasScale; // canvas units per view unit
    };
    std::optional<Geometry> geometry() const;
    // Moves the content by up to `delta` view units, keeping it inside the limits; returns
    // how far it moved.
    Vec2 moveContent(Vec2 delta);
    static Vec2 normalizedOf(const Geometry& g);

    Vec2 velocity_;
    bool dragging_ = false;
    mutable bool warned_ = false;
};

} // namespace wm
