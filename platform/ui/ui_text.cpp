/*
 * Draws text as one textured quad. Each draw builds a Key of what shapes the pixels and calls
 * rasterize only when it differs from key_ or nothing has been made yet; the texture is then
 * aligned in the box and tinted. Sizes in the key are whole screen pixels, so a change too small
 * to alter them needs no new raster.
 */
#include "platform/ui/ui_text.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/text_rasterizer.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(UiText, [](auto& t) {
    t.field("color", &UiText::color);
    t.field("raycastTarget", &UiText::raycastTarget);
    t.field("text", &UiText::text);
    t.field("font", &UiText::font);
    t.field("fontSize", &UiText::fontSize);
    t.field("alignment", &UiText::alignment);
    t.field("wrap", &UiText::wrap);
    t.field("bestFit", &UiText::bestFit);
    t.field("minFontSize", &UiText::minFontSize);
})

void UiText::Awake() {
    // The negated test also catches NaN.
    if (!(fontSize > 0 && fontSize < 2000)) {
        Log::warning("text '{}': font size {} is not a size; using 48", gameObject().path(),
                     fontSize);
        fontSize = 48;
    }
    if (!(minFontSize > 0)) minFontSize = 1;
}

UiText::Key UiText::keyFor(const UiDrawContext& ctx, const UiFrame& frame) const {
    Key k;
    k.text = text;
    k.font = font;
    k.pixelSize = std::max(1, int(std::lround(fontSize * ctx.pixelsPerUnit)));
    // A box too narrow for one pixel would stack the letters one per line; it does not wrap.
    int boxWidth = int(std::floor(frame.size.x * ctx.pixelsPerUnit));
    k.wrapWidth = wrap && boxWidth >= 1 ? boxWidth : 0;
    k.alignment = alignment;
    // The box's height enters the key only with bestFit; otherwise a change of height alone makes
    // no new pixels.
    if (bestFit) {
        k.fitWidth = int(std::floor(frame.size.x * ctx.pixelsPerUnit));
        k.fitHeight = int(std::floor(frame.size.y * ctx.pixelsPerUnit));
    }
    return k;
}

void UiText::rasterize(UiDrawContext& ctx, const Key& key) {
    TextRequest r{key.text, key.font, key.pixelSize, key.wrapWidth,
                  alignmentPoint(key.alignment).x};
    Image image = ctx.text.render(r);
    // One corrective pass: an image 120 pixels high for a box of 60 gives 0.5, so size 48 becomes
    // 24, or the minimum if that is larger. Unwrapped text must fit the width as well; wrapped
    // text is already broken to it, so only the height counts.
    if (key.fitHeight > 0 && !image.empty()) {
        float shrink = float(key.fitHeight) / float(image.height());
        if (key.wrapWidth == 0)
            shrink = std::min(shrink, float(key.fitWidth) / float(image.width()));
        int smallest = std::max(1, int(std::lround(minFontSize * ctx.pixelsPerUnit)));
        if (shrink < 1 && key.pixelSize > smallest) {
            r.pixelSize = std::max(smallest, int(float(key.pixelSize) * shrink));
            image = ctx.text.render(r);
        }
    }
    ++rasterCount_;
    // An empty image drops the texture, and draw then stops early.
    if (image.empty()) {
        texture_.reset();
    } else if (texture_) {
        texture_->replace(std::move(image));
    } else {
        texture_ = Texture::create(std::move(image), "text " + gameObject().name());
    }
}

void UiText::draw(UiDrawContext& ctx, const UiFrame& frame) {
    Key key = keyFor(ctx, frame);
    if (!(key == key_) || rasterCount_ == 0) {
        rasterize(ctx, key);
        key_ = std::move(key);
    }
    if (!texture_ || drawColor().a <= 0) return;
    Rect box = frame.rect();
    Vec2 size = Vec2{float(texture_->width()) * std::abs(frame.scale.x),
                     float(texture_->height()) * std::abs(frame.scale.y)} /
                ctx.pixelsPerUnit;
    Vec2 align = alignmentPoint(alignment);
    // For a box from 0 to 200, text 80 wide and an align of 0.5, min lies halfway from 0 to 120,
    // at 60. Text 300 wide gives -50 and overhangs both sides equally.
    Vec2 min{lerp(box.min.x, box.max.x - size.x, align.x),
             lerp(box.min.y, box.max.y - size.y, align.y)};
    SpriteQuad q;
    // Whole pixels keep the glyphs sharp.
    Vec2 px = min * ctx.pixelsPerUnit;
    q.position = {std::round(px.x), std::round(px.y)};
    q.size = size * ctx.pixelsPerUnit;
    q.color = drawColor();
    ctx.backend.drawSprite(Sprite::wholeTexture(texture_, 100, {0, 0}), q);
}

} // namespace wm
