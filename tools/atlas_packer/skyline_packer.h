// Places rectangles into a strip of fixed width with the skyline bottom-left heuristic
// (here "top-left", as image rows grow downwards).
#pragma once

#include <optional>
#include <vector>

struct PackSize {
    int w = 0, h = 0; // pixels
};

struct PackPlace {
    int x = 0, y = 0; // pixels, origin top-left
};

struct PackResult {
    int width = 0, height = 0;     // pixels actually used
    std::vector<PackPlace> places; // same order as the sizes given
};

class SkylinePacker {
public:
    SkylinePacker(int width, int maxHeight);

    std::optional<PackPlace> insert(PackSize size);

    // Tries strip widths up to maxSide and keeps the smallest layout, preferring one whose sides
    // stay within 2048 px; nullopt when the sizes do not fit into maxSide x maxSide.
    static std::optional<PackResult> packSmallest(const std::vector<PackSize>& sizes, int maxSide);

private:
    struct Segment {
        int x, y, w;
    };

    // Top y for a rectangle of width w whose left edge is at segment i, or nullopt if it overhangs.
    std::optional<int> fitAt(std::size_t i, int w) const;
    void raise(std::size_t i, PackPlace at, PackSize size);

    int width_;
    int maxHeight_;
    std::vector<Segment> skyline_;
};
