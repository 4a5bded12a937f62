#pragma once
// Every text the game can draw, gathered from where the game keeps it: the text table in all
// languages, the languages' own names, the parental gate's sums, the texts written in scene
// and template files, the ASCII that numbers and diagnostic lines are made of, and the dotted
// circle the shaper draws for a mark cut from its base. The build
// cuts the bundled fonts to these characters; a test checks the cut fonts draw all of them.

#include <filesystem>
#include <string>
#include <vector>

namespace wm {

struct ShippedText {
    std::string text;   // UTF-8
    std::string font;   // the font the text asks for
    std::string origin; // where it was found, for messages
};

class ShippedTexts {
public:
    // Scene texts come from every *.json under `scenesDir`; an unreadable file is logged and
    // skipped, so the caller can refuse a gathering that found none.
    static std::vector<ShippedText> gather(const std::filesystem::path& scenesDir);
    // Every character of `texts` once, in code point order, as UTF-8.
    static std::string characters(const std::vector<ShippedText>& texts);
};

} // namespace wm
