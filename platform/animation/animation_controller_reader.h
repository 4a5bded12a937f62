#pragma once
// Reads an animation controller from its JSON data:
//
//   {
//     "default": "Empty",
//     "states": {
//       "Empty": {},
//       "In": {
//         "next": "Saying",
//         "tracks": {
//           ".":    { "scale": [[0, 0], [0.3, 1.2], [0.5, 1]] },
//           "face": { "sprite": [[0, "farm/eyes_open"], [0.2, "farm/eyes_closed"]] }
//         }
//       },
//       "Saying": { "loop": true, "length": 0.6, "tracks": { ".": { "rotation": [[0, -5], [0.3, 5],
//       [0.6, -5]] } } }
//     }
//   }
//
// A state: "loop" (false), "length" (seconds; the last key's time when absent), "next" (state
// played when a non-looping state ends), "tracks": path -> property -> [[time, value], ...].
// Values: position [x, y] (keeps z) or [x, y, z]; rotation degrees; scale s or [x, y]; colour
// [r, g, b(, a)] or "#rrggbb(aa)"; sprite name; active true/false.
//
// A file that is not such an object is an error. Bad data inside a state is one warning, and that
// state plays but moves nothing; a bad "default" or "next" is one warning and is dropped.

#include "platform/animation/animation_controller.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

class AnimationControllerReader {
public:
    struct Result {
        std::shared_ptr<AnimationController> controller; // null on error
        std::string error;
    };

    static Result read(const nlohmann::json& data, const std::string& name);

private:
    static void readState(const std::string& stateName, const nlohmann::json& j,
                          AnimationController& c);
    static void readTracks(const nlohmann::json& j, AnimationState& s);
    static void readTrack(const std::string& path, const std::string& property,
                          const nlohmann::json& keys, AnimationState& s);
    static void checkLinks(AnimationController& c);
};

} // namespace wm
