#pragma once
// Timed input for replays and QA. One event per line, '#' starts a comment:
//
//   <frame> touch down|move|up <finger> <x> <y>
//   <frame> pointer down|move|up <x> <y>
//   <frame> key down|up escape|space|return|f11|backspace|left|right|up|down
//
// Positions are pixels with the origin at the bottom-left; frames count from 1.

#include "platform/input/input.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class InputScript {
public:
    // Null with `error` set ("line 3: ...") when the text does not parse.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);

    // Feeds the events of `frame` into `input`.
    void feed(std::int64_t frame, Input& input) const;
    std::size_t size() const { return events_.size(); }

private:
    struct Event {
        std::int64_t frame;
        std::string device, action;
        int finger = 0;
        Vec2 position;
        Key key = Key::Other;
    };
    std::vector<Event> events_; // sorted by frame, stable
};

std::optional<Key> keyFromName(const std::string& name);

} // namespace wm
