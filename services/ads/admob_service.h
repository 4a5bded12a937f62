#pragma once
// The first ad network for the whole run (the first instance survives scene loads, later
// copies remove themselves): it starts the SDK, keeps the banner's visibility up to date every
// frame and on every scene load, and shows the interstitial when asked for this network.

#include "core/events/event_aggregator.h"
#include "platform/objects/component.h"

#include <memory>
#include <optional>
#include <string>

namespace wm {

class AdmobBanner;
class AdmobInterstital;

class AdmobService : public Component,
                     public Events::ISubscriber<Events::ShowInterstitialAd>,
                     public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    static AdmobService* Instance();
    static AdmobInterstital* AdmobInterstital() { return _admobInterstital.get(); }
    static AdmobBanner* Banner() { return _admobBanner.get(); }

    void OpenAdsInspector();
    void Cleanup();

    void OnEventHandler(const Events::ShowInterstitialAd& e) override;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool isInstance() const;
    void setConsent();
    void installPresenter();
    void onSceneLoaded(const std::string& sceneName);

    int _sceneLoadedListener = 0;
    static inline Ref<AdmobService> instance;
    static inline std::shared_ptr<AdmobBanner> _admobBanner;
    static inline std::shared_ptr<wm::AdmobInterstital> _admobInterstital;
};

} // namespace wm
