/*
 * Reads a text of timed input lines and plays them into Input. parse() checks each line in full,
 * so feed() can act on device and action without handling errors, and it sorts the events, which
 * the search in feed() depends on. The first bad line stops the parse and nothing of the script is
 * returned.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <sstream>

namespace wm {

// Names match exactly and in lower case; Key::Other has no name, so a script cannot press it.
std::optional<Key> keyFromName(const std::string& name) {
    static const std::map<std::string, Key> keys = {{"escape", Key::Escape},
                                                    {"space", Key::Space},
                                                    {"return", Key::Return},
                                                    {"f11", Key::F11},
                                                    {"backspace", Key::Backspace},
                                                    {"left", Key::Left},
                                                    {"right", Key::Right},
                                                    {"up", Key::Up},
                                                    {"down", Key::Down}};
    auto it = keys.find(name);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read at the time of the
    // call. The returned nullopt becomes parse()'s empty result.
    auto fail = [&](const std::string& why) {
        error = fmt::format("line {}: {}", lineNo, why);
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Event e;
        if (!(words >> e.frame)) {
            // Blank and comment-only lines are skipped; the carriage return is in the set so that
            // files with Windows line ends pass too.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("expected a frame number");
        }
        if (e.frame < 1) return fail("frames count from 1");
        if (!(words >> e.device >> e.action)) return fail("expected a device and an action");
        bool move = e.action == "down" || e.action == "move" || e.action == "up";
        if (e.device == "touch") {
            if (!move) return fail("touch actions are down, move and up");
            if (!(words >> e.finger >> e.position.x >> e.position.y))
                return fail("expected a finger and a position");
        } else if (e.device == "pointer") {
            if (!move) return fail("pointer actions are down, move and up");
            if (!(words >> e.position.x >> e.position.y)) return fail("expected a position");
        } else if (e.device == "key") {
            std::string name;
            if (e.action != "down" && e.action != "up") return fail("key actions are down and up");
            if (!(words >> name)) return fail("expected a key name");
            auto k = keyFromName(name);
            if (!k) return fail("unknown key '" + name + "'");
            e.key = *k;
        } else {
            return fail("unknown device '" + e.device + "'");
        }
        if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
            return fail("position is not finite");
        std::string extra;
        // A leftover word is an error: 5 pointer down 10 20 30 fails with unexpected '30'.
        if (words >> extra) return fail("unexpected '" + extra + "'");
        script.events_.push_back(e);
    }
    // Lines may stand in any order of frames, but those of the same frame keep their order in the
    // text, so a down stays ahead of its up.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

// Keeps no position, so a frame can be fed again, while the events of a frame never asked for are
// not caught up later.
void InputScript::feed(std::int64_t frame, Input& input) const {
    // Finds the first event of the frame by binary search. With frames 1, 3, 3, 7, frame 3 feeds
    // the second and third events, and frame 4 stops at 7 and feeds nothing.
    auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                               [](const Event& e, std::int64_t f) { return e.frame < f; });
    for (; it != events_.end() && it->frame == frame; ++it) {
        const Event& e = *it;
        if (e.device == "touch") {
            if (e.action == "down") input.touchDown(e.finger, e.position);
            if (e.action == "move") input.touchMove(e.finger, e.position);
            if (e.action == "up") input.touchUp(e.finger, e.position);
        } else if (e.device == "pointer") {
            if (e.action == "down") input.pointerDown(e.position);
            if (e.action == "move") input.pointerMove(e.position);
            if (e.action == "up") input.pointerUp(e.position);
        } else if (e.device == "key") {
            if (e.action == "down") input.keyPress(e.key);
            if (e.action == "up") input.keyRelease(e.key);
        }
    }
}

} // namespace wm
