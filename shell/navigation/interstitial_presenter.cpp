#include "shell/navigation/interstitial_presenter.h"

#include "platform/core/process_state.h"

#include <memory>

namespace wm {
namespace {
InterstitialPresenter::Presenter& installed() {
    static InterstitialPresenter::Presenter presenter;
    return presenter;
}
} // namespace

void InterstitialPresenter::Install(Presenter presenter) {
    installed() = std::move(presenter);
}

bool InterstitialPresenter::TryShow(Closed closed) {
    auto presenter = installed(); // a presenter may replace itself while it runs
    if (!presenter || !closed) return false;
    auto pending = std::make_shared<Closed>(std::move(closed));
    return presenter([pending] {
        if (!*pending) return; // an ad service that reports twice
        auto once = std::move(*pending);
        *pending = nullptr;
        once();
    });
}

WM_PROCESS_STATE_RESET(InterstitialPresenter, [] { InterstitialPresenter::Uninstall(); })

} // namespace wm
