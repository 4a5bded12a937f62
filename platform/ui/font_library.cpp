/*
 * Opens fonts through SDL_ttf on first use and keeps them by name and pixel size until the folder
 * changes or the library ends. Requests pass through get, which tries the asked name and then the
 * default; covers uses get too, so it checks the font that get would hand out. Failures are
 * remembered by name, so a name that failed at one size is not tried from disk at another.
 */
#include "platform/ui/font_library.h"

#include "platform/core/log.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>

namespace wm {

namespace {

constexpr int kMaxPixelSize = 512;

// Font names come from scene data: a plain file stem, never a path.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The cast matters: isalnum is undefined for a negative char, which UTF-8 bytes can be.
    for (char c : name)
        if (!(std::isalnum((unsigned char)c) || c == '-' || c == '_')) return false;
    return true;
}

// Leaves out spaces, control codes, zero-width characters and direction marks, so a font without
// glyphs for them still counts as covering.
bool isVisible(char32_t c) {
    return c > 0x20 && c != 0x7F && c != 0xA0 && !(c >= 0x200B && c <= 0x200F);
}

} // namespace

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error("cannot start the font renderer: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    closeAll();
    if (ttfReady_) TTF_Quit();
}

// Pointers handed out by get dangle after this.
void FontLibrary::closeAll() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    missing_.clear();
}

void FontLibrary::setFolder(std::filesystem::path folder) {
    closeAll();
    folder_ = std::move(folder);
}

void FontLibrary::reportMissing(const std::string& name, const std::string& why) {
    missing_.insert(name);
    if (name == kDefaultFont)
        Log::warning("font '{}' {}; texts draw nothing", name, why);
    else
        Log::warning("font '{}' {}; its texts use {}", name, why, kDefaultFont);
}

TTF_Font* FontLibrary::open(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (missing_.count(name) || !ttfReady_) {
        // reported already
    } else if (!isPlainName(name)) {
        reportMissing(name, "is not a font name (a file stem under fonts/)");
    } else {
        auto file = folder_ / (name + kFileSuffix);
        font = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (!font)
            reportMissing(
                name, fmt::format("cannot be opened from {} ({})", file.string(), TTF_GetError()));
    }
    // Null is stored as well, so a repeated request ends at the lookup above.
    fonts_[key] = font;
    return font;
}

TTF_Font* FontLibrary::get(const std::string& name, int pixelSize) {
    // Clamped before the lookup, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (TTF_Font* f = open(name, pixelSize)) return f;
    return name == kDefaultFont ? nullptr : open(kDefaultFont, pixelSize);
}

bool FontLibrary::covers(const std::string& name, int pixelSize, std::u32string_view text) {
    TTF_Font* f = get(name, pixelSize);
    if (!f) return false;
    for (char32_t c : text)
        if (isVisible(c) && !TTF_GlyphIsProvided32(f, Uint32(c))) return false;
    return true;
}

} // namespace wm
