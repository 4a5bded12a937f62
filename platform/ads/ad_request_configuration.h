#pragma once
// What every ad request of the game says about its audience: made for a young child, capped at
// a content rating, with or without device identifiers, and which devices get test ads.

#include <string>
#include <vector>

namespace wm {

struct AdRequestConfiguration {
    std::vector<std::string> TestDeviceIds;
    bool TagForChildDirectedTreatment = true;
    bool TagForUnderAgeOfConsent = true;
    std::string MaxAdContentRating = "G";
    bool UseDeviceIdentifiers = false;
};

// One request, as the network receives it: the configuration in force when it was made.
struct AdRequest {
    AdRequestConfiguration Configuration;
};

} // namespace wm
