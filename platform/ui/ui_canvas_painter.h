#pragma once
// Draws one canvas through the render back end: every enabled graphic of every visited object,
// clipped to its scroll views.

#include "platform/render/render_backend.h"

namespace wm {

class Canvas;
class TextRasterizer;

class UiCanvasPainter {
public:
    static void paint(const Canvas& canvas, RenderBackend& backend, TextRasterizer& text);
};

} // namespace wm
