// text_inventory <scenes-dir> <out.txt>: writes every character the game can draw, once, as
// UTF-8, for the font subsetter. Build-time only.

#include "platform/core/log.h"
#include "shipped_texts.h"

#include <algorithm>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        wm::Log::error("usage: text_inventory <scenes-dir> <out.txt>");
        return 2;
    }
    auto texts = wm::ShippedTexts::gather(argv[1]);
    bool sceneTexts = std::any_of(texts.begin(), texts.end(), [](auto& t) {
        return t.origin.size() > 5 && t.origin.ends_with(".json");
    });
    if (!sceneTexts) {
        wm::Log::error("no texts found in the scene files under {}", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << wm::ShippedTexts::characters(texts) << '\n';
    if (!out) {
        wm::Log::error("cannot write {}", argv[2]);
        return 1;
    }
    return 0;
}
