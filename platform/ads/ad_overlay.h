#pragma once
// Where an ad network without a screen of its own draws: a banner strip at the top or bottom
// and a full-screen card over everything. While the card is up the game beneath it gets no
// touches, clicks or keys and makes no sound; both come back as they were when it goes.

#include "platform/ads/admob_sdk.h"
#include "platform/runtime/runtime.h"

namespace wm {

class AdOverlay : public FrameSystem {
public:
    static constexpr int kModuleOrder = 950; // over the UI

    explicit AdOverlay(Runtime& runtime) : runtime_(runtime) {}
    ~AdOverlay() override;

    static AdOverlay* current();

    void showCard();
    void hideCard();
    bool cardShown() const { return card_; }

    void showBanner(AdPosition position, AdSize size);
    void hideBanner();
    bool bannerShown() const { return banner_; }
    AdPosition bannerPosition() const { return position_; }

    // The banner's rectangle on the screen in pixels (origin bottom-left).
    Rect bannerPixels() const;

    void render() override;

private:
    void hold(bool on);

    Runtime& runtime_;
    bool card_ = false;
    bool banner_ = false;
    AdPosition position_ = AdPosition::Top;
    AdSize size_;
};

} // namespace wm
