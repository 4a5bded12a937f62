#pragma once
// Turns a string into white pixels with alpha (tinted when drawn), shaped for its script in a
// bundled font that has its glyphs.

#include "platform/render/image.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_script.h"

#include <string>

namespace wm {

struct TextShaping {
    std::string font; // the font that will draw it
    TextScript script;
};

struct TextRequest {
    std::string text; // UTF-8
    std::string font = FontLibrary::kDefaultFont;
    int pixelSize = 32;
    int wrapWidth = 0;   // pixels; 0 keeps each line of the text whole
    float alignX = 0.5f; // lines of wrapped text: 0 left, 0.5 centre, 1 right
};

class TextRasterizer {
public:
    explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

    // The requested font when it has every glyph, else the script's own bundled font.
    TextShaping shapingFor(const std::string& text, const std::string& font, int pixelSize);
    // White with the glyphs' coverage as alpha; empty for empty text or when no font can
    // draw it (a missing font is logged once).
    Image render(const TextRequest& request);

private:
    FontLibrary& fonts_;
};

} // namespace wm
