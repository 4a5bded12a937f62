#pragma once
// Base of everything a canvas draws (images, texts). A graphic also catches the pointer for the
// buttons, toggles and scroll views above it unless raycastTarget is off.

#include "platform/core/math.h"
#include "platform/objects/component.h"
#include "platform/ui/ui_draw_context.h"

namespace wm {

class UiGraphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // Buttons and toggles tint their graphic (pressed, disabled) without touching its colour.
    void setStateTint(Color tint) { stateTint_ = tint; }
    Color stateTint() const { return stateTint_; }
    Color drawColor() const {
        return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
                color.a * stateTint_.a};
    }

    // Draws the graphic into its box `frame` on the canvas.
    virtual void draw(UiDrawContext& ctx, const UiFrame& frame) = 0;

private:
    Color stateTint_ = Color::white();
};

} // namespace wm
