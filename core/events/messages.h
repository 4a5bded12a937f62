#pragma once
// The messages that travel through the EventAggregator. Each is a small immutable value; its
// name is what the trace records.

#include <string>
#include <tuple>

namespace wm {
class VehicleBigController;
}

namespace wm::Events {

enum class AdManagerEnum : int { Admob = 0, NimbusAds = 1 };

// Scene names of game scenes begin with "Game".
inline bool isGameSceneName(const std::string& name) {
    return name.rfind("Game", 0) == 0;
}

struct GameSceneBeingChanged {
    static constexpr const char* kName = "GameSceneBeingChanged";
    GameSceneBeingChanged(std::string newSceneName, std::string prevSceneName)
        : NewSceneName(std::move(newSceneName)), PrevSceneName(std::move(prevSceneName)),
          IsGameScene(isGameSceneName(NewSceneName)) {}
    const std::string NewSceneName;
    const std::string PrevSceneName;
    const bool IsGameScene;
};

struct GlobalSettingsChanged {
    static constexpr const char* kName = "GlobalSettingsChanged";
    explicit GlobalSettingsChanged(bool fromSettings, std::string whatHasChanged = {})
        : FromSettings(fromSettings), WhatHasChanged(std::move(whatHasChanged)) {}
    const bool FromSettings;
    const std::string WhatHasChanged; // empty when absent
};

struct ScreenBeingChanged {
    static constexpr const char* kName = "ScreenBeingChanged";
    explicit ScreenBeingChanged(std::string newScreenName)
        : NewScreenName(std::move(newScreenName)) {}
    const std::string NewScreenName;
};

struct ShowInterstitialAd {
    static constexpr const char* kName = "ShowInterstitialAd";
    explicit ShowInterstitialAd(AdManagerEnum adManager) : AdManager(adManager) {}
    const AdManagerEnum AdManager;
};

struct ShowLockInformation {
    static constexpr const char* kName = "ShowLockInformation";
};

struct NeedDoubleClick {
    static constexpr const char* kName = "NeedDoubleClick";
};

struct ShowPhotoRequest {
    static constexpr const char* kName = "ShowPhotoRequest";
    explicit ShowPhotoRequest(std::string photoName) : PhotoName(std::move(photoName)) {}
    const std::string PhotoName;
};

struct HidePhotoRequest {
    static constexpr const char* kName = "HidePhotoRequest";
};

struct GameStarted {
    static constexpr const char* kName = "GameStarted";
    explicit GameStarted(std::string sceneName)
        : SceneName(std::move(sceneName)), IsGameScene(isGameSceneName(SceneName)) {}
    const std::string SceneName;
    const bool IsGameScene;
};

// A long swipe over a big vehicle asks for the next one, coming in from the right when the
// swipe went left. The vehicle is valid while the message is delivered.
struct ChangeVehicleBigCmd {
    static constexpr const char* kName = "ChangeVehicleBigCmd";
    ChangeVehicleBigCmd(bool fromRight, VehicleBigController* vehicle)
        : FromRight(fromRight), Vehicle(vehicle) {}
    const bool FromRight;
    VehicleBigController* const Vehicle;
};

// Every message type: SubscribeEvent registers a subscriber for each of these it implements.
using AllMessages =
    std::tuple<GameSceneBeingChanged, GlobalSettingsChanged, ScreenBeingChanged, ShowInterstitialAd,
               ShowLockInformation, NeedDoubleClick, ShowPhotoRequest, HidePhotoRequest,
               GameStarted, ChangeVehicleBigCmd>;

} // namespace wm::Events
