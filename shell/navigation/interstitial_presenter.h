#pragma once
// Where leaving a game scene meets the ad service: it shows an interstitial when it has one and
// reports once that the ad closed or failed. The ad service installs itself; with none
// installed no ad is shown and the scene selector opens at once.

#include <functional>

namespace wm {

class InterstitialPresenter {
public:
    using Closed = std::function<void()>;
    // Returns whether an ad is showing; when it is, `closed` runs once when it closes or fails.
    using Presenter = std::function<bool(Closed closed)>;

    static void Install(Presenter presenter);
    static void Uninstall() { Install({}); }
    // False when no ad shows (then `closed` never runs); `closed` runs at most once.
    static bool TryShow(Closed closed);
};

} // namespace wm
