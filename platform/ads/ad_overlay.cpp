/*
 * Draws a coloured card for a full-screen ad and a framed bar for a banner. The show and hide
 * calls set state that render reads later. The card also blocks input and holds the audio while it
 * is up; a banner leaves the game running.
 */
#include "platform/ads/ad_overlay.h"

#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_system.h"

#include <algorithm>

namespace wm {

WM_RUNTIME_MODULE(AdOverlay, AdOverlay::kModuleOrder)

namespace {
constexpr Color kCard{0.96f, 0.93f, 0.86f, 1};
constexpr Color kCardInner{0.80f, 0.90f, 0.84f, 1};
constexpr Color kBanner{0.97f, 0.95f, 0.89f, 1};
constexpr Color kBannerEdge{0.72f, 0.80f, 0.74f, 1};

// Density-independent pixels to screen pixels, as a phone of 160 dpi per dp would.
float pixelsPerDp() {
    return std::max(1.0f, Application::screenDpi() / 160.0f);
}
} // namespace

// Without this, an overlay destroyed with its card up would leave input blocked and audio held.
AdOverlay::~AdOverlay() {
    if (card_) hold(false);
}

AdOverlay* AdOverlay::current() {
    auto* rt = Runtime::tryCurrent();
    return rt ? rt->system<AdOverlay>() : nullptr;
}

void AdOverlay::hold(bool on) {
    runtime_.input().setBlocked(on);
    if (auto* audio = AudioSystem::current()) audio->setHeld(on);
}

void AdOverlay::showCard() {
    if (card_) return;
    card_ = true;
    hold(true);
}

void AdOverlay::hideCard() {
    if (!card_) return;
    card_ = false;
    hold(false);
}

void AdOverlay::showBanner(AdPosition position, AdSize size) {
    banner_ = true;
    position_ = position;
    size_ = size;
}

void AdOverlay::hideBanner() {
    banner_ = false;
}

// The banner is centred, with y counted from the bottom edge, so Top starts at h - bh. On a 1080
// by 1920 screen at 320 dpi, a 320 by 50 banner measures 640 by 100 pixels and starts at x 220, y
// 1820.
Rect AdOverlay::bannerPixels() const {
    float w = float(Application::screenWidth()), h = float(Application::screenHeight());
    float bw = std::min(w, float(size_.Width) * pixelsPerDp());
    float bh = std::min(h, float(size_.Height) * pixelsPerDp());
    float x = (w - bw) / 2;
    float y = position_ == AdPosition::Top ? h - bh : 0;
    return Rect{{x, y}, {x + bw, y + bh}};
}

void AdOverlay::render() {
    auto* rs = RenderSystem::current();
    RenderBackend* backend = rs ? rs->backend() : nullptr;
    if (!backend) return;
    float w = float(backend->width()), h = float(backend->height());
    // The card suppresses the banner without clearing banner_, so the banner is drawn again once
    // the card is gone.
    if (banner_ && !card_) {
        Rect r = bannerPixels();
        backend->fillRect(r, kBannerEdge);
        backend->fillRect(Rect{r.min + Vec2{3, 3}, r.max - Vec2{3, 3}}, kBanner);
    }
    if (card_) {
        backend->fillRect(Rect{{0, 0}, {w, h}}, kCard);
        // The margin follows the shorter side, so it is equal on all four edges: about 130 pixels
        // at 1080 by 1920.
        float m = std::min(w, h) * 0.12f;
        backend->fillRect(Rect{{m, m}, {w - m, h - m}}, kCardInner);
    }
}

} // namespace wm
