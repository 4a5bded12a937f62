#pragma once
// A line or paragraph of text in a UI box, in a bundled font ("DejaVuSans", "LohitDevanagari").
// The script is read from the text itself: Devanagari is drawn in Lohit Devanagari when the
// chosen font lacks it, Arabic right to left; see TextScript. The pixels are made once per
// text, font, size and box width, and again only when one of these (or the screen's scale)
// changes; the colour tints them when drawn, so fades cost nothing.

#include "platform/render/texture.h"
#include "platform/ui/ui_alignment.h"
#include "platform/ui/ui_graphic.h"

#include <memory>
#include <string>

namespace wm {

class UiText : public UiGraphic {
public:
    std::string text; // UTF-8
    std::string font = "DejaVuSans";
    float fontSize = 48; // reference pixels
    UiAlignment alignment = UiAlignment::Center;
    bool wrap = true;       // break lines at the box's width
    bool bestFit = false;   // shrink (down to minFontSize) when it does not fit
    float minFontSize = 16; // reference pixels

    UiText() { raycastTarget = false; }

    void draw(UiDrawContext& ctx, const UiFrame& frame) override;

    // The pixels last made, for tests and measuring; null before the first draw.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // How often the pixels were made.
    int rasterCount() const { return rasterCount_; }

protected:
    void Awake() override;

private:
    struct Key {
        std::string text, font;
        int pixelSize = 0, wrapWidth = 0;
        UiAlignment alignment{};
        int fitWidth = 0, fitHeight = 0; // pixels of the box with bestFit, else 0
        bool operator==(const Key&) const = default;
    };
    Key keyFor(const UiDrawContext& ctx, const UiFrame& frame) const;
    void rasterize(UiDrawContext& ctx, const Key& key);

    std::shared_ptr<Texture> texture_;
    Key key_;
    int rasterCount_ = 0;
};

} // namespace wm
