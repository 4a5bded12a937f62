/*
 * Draws a UI image in one of four ways: a plain fill without a sprite, a stretched sprite, one
 * fitted in proportion, or nine slices. Boxes are worked out in canvas units and turned into
 * output pixels just before drawing. Every sprite part goes through region() and drawAt(), which
 * place it by its bottom-left corner.
 */
#include "platform/ui/ui_image.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/render/sprite_codec.h"
#include "platform/scene/component_registry.h"

#include <algorithm>
#include <cmath>

namespace wm {

WM_REGISTER_COMPONENT(UiImage, [](auto& t) {
    t.field("color", &UiImage::color);
    t.field("raycastTarget", &UiImage::raycastTarget);
    t.field("sprite", &UiImage::sprite);
    t.field("preserveAspect", &UiImage::preserveAspect);
    t.field("border", &UiImage::border);
    t.field("borderScale", &UiImage::borderScale);
})

namespace {

// A part of a sprite's rect, in texture pixels with the origin top-left, drawn from its
// bottom-left corner.
Sprite region(const Sprite& s, int x, int y, int w, int h) {
    Sprite r = s;
    r.x = s.x + x;
    r.y = s.y + y;
    r.w = w;
    r.h = h;
    r.pivot = {0, 0};
    return r;
}

void drawAt(RenderBackend& backend, const Sprite& s, const Rect& px, Color color) {
    // Slices may have no width or height, on screen or in the texture; they are dropped here.
    if (rectIsEmpty(px) || s.w <= 0 || s.h <= 0) return;
    SpriteQuad q;
    q.position = px.min;
    q.size = px.size();
    q.color = color;
    backend.drawSprite(s, q);
}

} // namespace

void UiImage::Awake() {
    // Written as a negated condition so that NaN, which fails every comparison, is caught as well.
    if (!(border >= 0 && borderScale > 0)) {
        Log::warning("image '{}': border {} at scale {} is not a border; drawing it unsliced",
                     gameObject().path(), border, borderScale);
        border = 0;
        borderScale = 1;
    }
}

Rect UiImage::fitInside(const Rect& box, float aspect) {
    Vec2 size = box.size();
    if (aspect <= 0 || size.y <= 0) return box;
    // The aspect is width over height. In a 200x100 box, aspect 1 gives 100x100, limited by
    // height, and aspect 4 gives 200x50, limited by width.
    Vec2 fit =
        size.x / size.y > aspect ? Vec2{size.y * aspect, size.y} : Vec2{size.x, size.x / aspect};
    Vec2 c = box.center();
    return {c - fit * 0.5f, c + fit * 0.5f};
}

void UiImage::draw(UiDrawContext& ctx, const UiFrame& frame) {
    Rect box = frame.rect();
    if (rectIsEmpty(box) || drawColor().a <= 0) return;
    if (!sprite) {
        ctx.backend.fillRect(ctx.toPixels(box), drawColor());
        return;
    }
    // preserveAspect wins over the border: with both set, the sprite is fitted whole and not
    // sliced.
    if (border > 0 && !preserveAspect) return drawSliced(ctx, ctx.toPixels(box));
    if (preserveAspect) box = fitInside(box, float(sprite.w) / float(sprite.h));
    drawAt(ctx.backend, region(sprite, 0, 0, sprite.w, sprite.h), ctx.toPixels(box), drawColor());
}

void UiImage::drawSliced(UiDrawContext& ctx, const Rect& px) {
    // Edges land on whole pixels so that the nine parts meet without seams.
    // A middle of at least one texel, or a border of half the sprite would leave a gap.
    int b = std::clamp(int(std::lround(border)), 0, (std::min(sprite.w, sprite.h) - 1) / 2);
    float want = float(b) * borderScale * ctx.pixelsPerUnit;
    // Capped at half the box so that opposite borders never cross. With 16 wanted in a box 20
    // pixels wide, each side gets 10 and the middle column has no width.
    float d = std::min({want, px.size().x / 2, px.size().y / 2});
    float xs[4] = {std::round(px.min.x), std::round(px.min.x + d), std::round(px.max.x - d),
                   std::round(px.max.x)};
    float ys[4] = {std::round(px.min.y), std::round(px.min.y + d), std::round(px.max.y - d),
                   std::round(px.max.y)};
    int sx[4] = {0, b, sprite.w - b, sprite.w};
    // Texture y runs down while screen y runs up. For a sprite 32 high with b = 8, row 0 takes
    // texture rows 24 to 32, the bottom edge.
    int sy[4] = {sprite.h, sprite.h - b, b, 0}; // texture rows for screen rows bottom to top
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Sprite part =
                region(sprite, sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]);
            drawAt(ctx.backend, part, {{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}},
                   drawColor());
        }
}

} // namespace wm
