#pragma once
// The root of a screen-space UI: its children are laid out in reference pixels on a screen of
// referenceResolution, scaled to fit the real screen. match blends between fitting the
// reference width (0) and the reference height (1); 0.5 splits the difference on screens of
// another shape. The canvas's box is always the whole screen (a RectTransform on the canvas
// object itself is ignored). Canvases draw over the world, lower sortOrder first.

#include "platform/objects/component.h"
#include "platform/ui/ui_frame.h"

namespace wm {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080}; // reference pixels
    float match = 0.5f;                   // 0 width .. 1 height
    // false: blend by `match`; true: the whole reference area always fits the screen, the
    // screen's extra width or height left around it (a grid of tiles is never cut).
    bool expand = false;
    int sortOrder = 0;

    // Screen pixels per reference pixel on a screen of `screen` pixels.
    static float scaleFor(Vec2 screen, Vec2 reference, float match);
    static float expandScaleFor(Vec2 screen, Vec2 reference);
    float scaleFactor() const;
    // The screen's size in reference pixels.
    Vec2 size() const;
    UiFrame frame() const { return {{0, 0}, {1, 1}, size()}; }

    // Pixels (origin bottom-left) <-> canvas units.
    Vec2 screenToCanvas(Vec2 px) const { return px / scaleFactor(); }
    Vec2 canvasToScreen(Vec2 p) const { return p * scaleFactor(); }
    Rect canvasToScreen(const Rect& r) const { return scaleRect(r, scaleFactor()); }

    // Order of registration breaks sortOrder ties.
    int registrationIndex() const { return registration_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int registration_ = 0;
};

} // namespace wm
