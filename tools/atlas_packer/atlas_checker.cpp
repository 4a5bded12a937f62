/*
 * Reads a manifest and its picture back from disk and collects what is wrong with them as text.
 * check first compares the picture's size with the manifest, then tests each sprite on its own and
 * finally every pair for overlap. All the steps append to one list, so a single run can report
 * several problems. An exception, such as one from an unreadable file, becomes the last entry of
 * that list.
 */
#include "atlas_checker.h"

#include "png_file.h"

#include <algorithm>
#include <exception>

namespace {

struct Box {
    int x0, y0, x1, y1; // half-open
    // As the ends are exclusive, boxes that share an edge do not intersect: for 0..10 and 10..20
    // the test 10 < 10 fails.
    bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box boxOf(const ManifestSprite& s, int grow) {
    return {s.x - grow, s.y - grow, s.x + s.w + grow, s.y + s.h + grow};
}

} // namespace

std::vector<std::string> AtlasChecker::check(const std::filesystem::path& manifestFile) {
    std::vector<std::string> problems;
    try {
        const AtlasManifest m = AtlasManifest::read(manifestFile);
        if (m.atlas != manifestFile.stem().string())
            problems.push_back("\"atlas\" is \"" + m.atlas + "\", not the file's name");
        const RgbaImage png = PngFile::read(manifestFile.parent_path() / m.image);
        if (png.width() != m.width || png.height() != m.height) {
            problems.push_back(m.image + " is " + std::to_string(png.width()) + "x" +
                               std::to_string(png.height()) + ", the manifest says " +
                               std::to_string(m.width) + "x" + std::to_string(m.height));
            // The sprite checks test their bounds against the manifest's size but read pixels from
            // the picture, so they may only run when the two agree.
            return problems;
        }
        if (m.sprites.empty()) problems.push_back("the atlas has no sprites");
        for (const auto& [name, s] : m.sprites)
            checkSprite(name, s, m, png, problems);
        checkOverlaps(m, problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

void AtlasChecker::checkSprite(const std::string& name, const ManifestSprite& s,
                               const AtlasManifest& m, const RgbaImage& png,
                               std::vector<std::string>& problems) {
    const std::string at = "sprite \"" + name + "\": ";
    const Box padded = boxOf(s, m.padding);
    if (s.w < 1 || s.h < 1 || padded.x0 < 0 || padded.y0 < 0 || padded.x1 > m.width ||
        padded.y1 > m.height) {
        problems.push_back(at + "its padded rect lies outside the atlas");
        // The pixel loops below rely on this return: past this point the sprite and its padding
        // ring are inside the picture. With padding 2 the smallest x and y accepted are 2.
        return;
    }
    if (s.pivot[0] < 0 || s.pivot[0] > 1 || s.pivot[1] < 0 || s.pivot[1] > 1)
        problems.push_back(at + "pivot outside 0..1");
    // Written as a negation so that NaN is refused as well.
    if (!(s.ppu > 0)) problems.push_back(at + "ppu must be positive");
    bool visible = false;
    for (int y = s.y; y < s.y + s.h && !visible; ++y)
        for (int x = s.x; x < s.x + s.w && !visible; ++x)
            visible = png.at(x, y).a != 0;
    if (!visible) problems.push_back(at + "is fully transparent");
    if (!extrusionHolds(s, m.padding, png))
        problems.push_back(at + "padding does not repeat its edge pixels");
}

// Compares each pixel of the ring with the nearest pixel of the sprite, found by clamping. For x =
// 20, w = 8 and padding 2, column 18 is compared with 20 and column 29 with 27, and a corner of
// the ring with the sprite's corner pixel. AtlasCompositor::place fills the ring by the same rule,
// so the two must change together.
bool AtlasChecker::extrusionHolds(const ManifestSprite& s, int padding, const RgbaImage& png) {
    for (int y = s.y - padding; y < s.y + s.h + padding; ++y) {
        for (int x = s.x - padding; x < s.x + s.w + padding; ++x) {
            const bool inside = x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h;
            if (inside) continue;
            const int ex = std::clamp(x, s.x, s.x + s.w - 1);
            const int ey = std::clamp(y, s.y, s.y + s.h - 1);
            if (!(png.at(x, y) == png.at(ex, ey))) return false;
        }
    }
    return true;
}

void AtlasChecker::checkOverlaps(const AtlasManifest& m, std::vector<std::string>& problems) {
    for (auto a = m.sprites.begin(); a != m.sprites.end(); ++a) {
        // Starting after a visits each pair once and never compares a sprite with itself.
        for (auto b = std::next(a); b != m.sprites.end(); ++b) {
            // Each sprite's padding belongs to it alone, so padded rects may touch but not overlap.
            if (boxOf(a->second, m.padding).intersects(boxOf(b->second, m.padding))) {
                problems.push_back("sprites \"" + a->first + "\" and \"" + b->first +
                                   "\" overlap (with padding)");
            }
        }
    }
}
