// The networks the game ships with: they initialise and answer every load with "no fill" on a
// later frame, on the main thread, and show nothing.

#include "harness/scene_fixture.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/offline_admob_sdk.h"
#include "platform/ads/offline_nimbus_ads_sdk.h"

#include <thread>

namespace wm::test {
namespace {

// Calls the two offline SDKs, runs a frame with step() and compares the answers that came back.
// The calls queue their answers and step() delivers them, so the recorded list is empty before the
// step and in call order after it. The same gap between call and answer lets the tests drop a
// banner view or a listener while its answer is still pending.
class OfflineAdNetworks : public SceneFixture {};

TEST_F(OfflineAdNetworks, EveryFirstNetworkLoadEndsInNoFillOnALaterFrameOnTheMainThread) {
    OfflineAdmobSdk sdk;
    // One list shared by the three callbacks, so the order between them is checked as well as
    // their content.
    std::vector<std::string> seen;
    // The test body calls step() itself, so its own thread is the one the answers are expected on.
    auto mainThread = std::this_thread::get_id();
    auto view = sdk.CreateBannerView("unit", AdSize::Banner(), AdPosition::Top);
    view->OnBannerAdLoadFailed = [&](const AdError& e) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back("banner " + e.Message);
    };
    view->LoadAd({});
    sdk.LoadInterstitial("unit", {},
                         [&](std::shared_ptr<AdmobInterstitialAd> ad, std::optional<AdError> e) {
                             EXPECT_EQ(ad, nullptr);
                             // With no error given, value_or leaves the message empty and the
                             // comparison below fails, instead of an access to an empty optional.
                             seen.push_back("interstitial " + e.value_or(AdError{}).Message);
                         });
    // Asked for last and answered last: the two loads before it do not wait for initialisation.
    sdk.Initialize([&](const std::vector<AdapterStatus>& adapters) {
        seen.push_back("initialised " + std::to_string(adapters.size()));
    });
    EXPECT_TRUE(seen.empty()) << "nothing answers inside the call";
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"banner No fill", "interstitial No fill",
                                              "initialised 1"}));
}

TEST_F(OfflineAdNetworks, ABannerViewDestroyedBeforeItsAnswerHearsNothing) {
    OfflineAdmobSdk sdk;
    bool heard = false;
    {
        // The view ends with this block, after the load was asked for but before the frame that
        // would answer it. The flag lives outside the block, so a late call would still have
        // somewhere to write.
        auto view = sdk.CreateBannerView("unit", AdSize::Banner(), AdPosition::Top);
        view->OnBannerAdLoadFailed = [&](const AdError&) { heard = true; };
        view->LoadAd({});
    }
    step();
    EXPECT_FALSE(heard);
}

// One object takes the three listener roles, so initialisation, load and show answers land in a
// single list in order of arrival. Entries keep the placement and the error code and leave out the
// message text.
struct Listener : NimbusInitializationListener, NimbusLoadListener, NimbusShowListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(const std::string&, const std::string&) override {}
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, const std::string& e, const std::string&) override {
        heard.push_back("load failed " + p + " " + e);
    }
    void OnShowFailure(const std::string& p, const std::string& e, const std::string&) override {
        heard.push_back("show failed " + p + " " + e);
    }
    void OnShowStart(const std::string&) override { heard.push_back("shown"); }
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string&) override {}
};

TEST_F(OfflineAdNetworks,
       TheSecondNetworkInitialisesFillsNothingShowsNothingAndForgetsGoneListeners) {
    OfflineNimbusAdsSdk sdk;
    auto listener = std::make_shared<Listener>();
    sdk.Initialize("game", false, {}, listener);
    sdk.Load("placement", listener);
    sdk.Show("placement", listener);
    step();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"init", "load failed placement NO_FILL",
                                                         "show failed placement NOT_READY"}));
    EXPECT_FALSE(sdk.BannerIsLoaded());
    sdk.Load("placement", listener);
    // Drops the test's own reference while the load's answer is pending, so the next frame has to
    // cope with a listener that is gone.
    listener.reset();
    step(); // no one to tell
    EXPECT_FALSE(AdOverlay::current()->cardShown());
}

} // namespace
} // namespace wm::test
