/*
 * Draws a string to an image in three steps: pick a font and script, set up the shared font for
 * them, then render and copy the pixels out. Each failure returns an empty image.
 */
#include "platform/ui/text_rasterizer.h"

#include "platform/core/log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstring>

namespace wm {

namespace {

// Takes over the surface: it is freed here even when the conversion fails, so the caller must not
// use it again.
Image toImage(SDL_Surface* text) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(text);
    if (!rgba) {
        Log::warning("text pixels cannot be converted: {}", SDL_GetError());
        return {};
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so the two pitches can differ and one copy of the whole block could
    // skew the picture.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.data() + y * image.pitch(),
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    std::size_t(image.pitch()));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

TextShaping TextRasterizer::shapingFor(const std::string& text, const std::string& font,
                                       int pixelSize) {
    TextShaping shaping{font, TextScript::detect(text)};
    auto codepoints = decodeUtf8(text);
    // The script's font steps in only if it covers the whole text. When neither font does, the
    // requested one stays and some glyphs may be missing.
    if (!fonts_.covers(font, pixelSize, codepoints) &&
        fonts_.covers(shaping.script.font, pixelSize, codepoints))
        shaping.font = shaping.script.font;
    return shaping;
}

Image TextRasterizer::render(const TextRequest& r) {
    if (r.text.empty()) return {};
    TextShaping shaping = shapingFor(r.text, r.font, r.pixelSize);
    TTF_Font* font = fonts_.get(shaping.font, r.pixelSize);
    if (!font) return {};
    // The font comes from a cache shared by other texts and keeps these settings, so script,
    // direction and alignment are set again before each drawing.
    TTF_SetFontScriptName(font, shaping.script.tag);
    TTF_SetFontDirection(font, shaping.script.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    // 0.25 and 0.75 themselves still count as centre.
    TTF_SetFontWrappedAlign(font, r.alignX < 0.25f   ? TTF_WRAPPED_ALIGN_LEFT
                                  : r.alignX > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = r.wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), white,
                                                                      Uint32(r.wrapWidth))
                                     : TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
    if (!s) {
        Log::warning("text \"{}\" cannot be drawn in {}: {}", r.text, shaping.font, TTF_GetError());
        return {};
    }
    return toImage(s);
}

} // namespace wm
