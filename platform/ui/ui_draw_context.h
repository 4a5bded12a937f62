#pragma once
// What a UI graphic draws with: the back end, the canvas's scale and the text rasterizer.

#include "platform/render/render_backend.h"
#include "platform/ui/ui_frame.h"

namespace wm {

class TextRasterizer;

struct UiDrawContext {
    RenderBackend& backend;
    TextRasterizer& text;
    float pixelsPerUnit = 1; // output pixels per canvas unit

    Rect toPixels(const Rect& canvasRect) const { return scaleRect(canvasRect, pixelsPerUnit); }
};

} // namespace wm
