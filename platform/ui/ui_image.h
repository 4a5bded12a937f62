#pragma once
// A picture in a UI box: a sprite ("atlas/name") stretched over the box, or kept in proportion
// inside it, or nine-sliced (corners kept, edges and middle stretched) for panels and buttons.
// Without a sprite it fills its box with its colour.

#include "platform/render/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace wm {

class UiImage : public UiGraphic {
public:
    Sprite sprite;
    bool preserveAspect = false;
    float border = 0;      // sprite pixels kept unstretched at each edge (nine-slicing); 0: none
    float borderScale = 1; // reference pixels per sprite pixel of the border

    void draw(UiDrawContext& ctx, const UiFrame& frame) override;

    // Where the sprite lands in `box` (canvas units) with preserveAspect on.
    static Rect fitInside(const Rect& box, float spriteAspect);

protected:
    void Awake() override;

private:
    void drawSliced(UiDrawContext& ctx, const Rect& pixels);
};

} // namespace wm
