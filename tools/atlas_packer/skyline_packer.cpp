/*
 * Packs rectangles below a skyline, a list of segments that each give the first free y of their
 * columns. To insert a rectangle, fitAt finds its resting height at each segment, the topmost
 * place wins, and raise updates the list. packSmallest runs a fresh packer for each of a series of
 * strip widths and keeps the best layout. Segments stay sorted by x and cover the strip without
 * gaps, which both fitAt and raise rely on.
 */
#include "skyline_packer.h"

#include <algorithm>
#include <numeric>

SkylinePacker::SkylinePacker(int width, int maxHeight) : width_(width), maxHeight_(maxHeight) {
    skyline_.push_back({0, 0, width});
}

std::optional<int> SkylinePacker::fitAt(std::size_t i, int w) const {
    const int x = skyline_[i].x;
    if (x + w > width_) return std::nullopt;
    int top = 0;
    // The rectangle must clear the deepest segment it spans: over segments at y 0 and 20 it lands
    // at 20. The gap above the shallower one is lost, as a column keeps just one y.
    for (std::size_t j = i; j < skyline_.size() && skyline_[j].x < x + w; ++j)
        top = std::max(top, skyline_[j].y);
    return top;
}

std::optional<PackPlace> SkylinePacker::insert(PackSize size) {
    std::optional<std::size_t> best;
    PackPlace bestPlace{};
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const auto top = fitAt(i, size.w);
        if (!top || *top + size.h > maxHeight_) continue;
        if (!best || *top < bestPlace.y || (*top == bestPlace.y && skyline_[i].x < bestPlace.x)) {
            best = i;
            bestPlace = {skyline_[i].x, *top};
        }
    }
    if (!best) return std::nullopt;
    raise(*best, bestPlace, size);
    return bestPlace;
}

void SkylinePacker::raise(std::size_t i, PackPlace at, PackSize size) {
    const int right = at.x + size.w;
    // The new segment goes in at i, so the old ones it covers start at i + 1.
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(i),
                    Segment{at.x, at.y + size.h, size.w});
    std::size_t j = i + 1;
    // Drops covered segments and trims the one that sticks out. A rectangle 30 wide at x 0 over
    // segments 0..20 and 20..50 erases the first and leaves the second at x 30, width 20.
    while (j < skyline_.size() && skyline_[j].x < right) {
        Segment& s = skyline_[j];
        const int end = s.x + s.w;
        if (end <= right) {
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(j));
            continue;
        }
        s.w = end - right;
        s.x = right;
        break;
    }
    // Joins neighbours of equal height. k stays put after a join, because the widened segment may
    // match the next one too.
    for (std::size_t k = 0; k + 1 < skyline_.size();) {
        if (skyline_[k].y == skyline_[k + 1].y) {
            skyline_[k].w += skyline_[k + 1].w;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(k + 1));
        } else {
            ++k;
        }
    }
}

namespace {

std::optional<PackResult> packAtWidth(const std::vector<PackSize>& sizes,
                                      const std::vector<std::size_t>& order, int width,
                                      int maxSide) {
    SkylinePacker packer(width, maxSide);
    PackResult result;
    result.places.resize(sizes.size());
    for (std::size_t index : order) {
        const auto place = packer.insert(sizes[index]);
        if (!place) return std::nullopt;
        // Stored under the caller's index, since insertion follows the sorted order.
        result.places[index] = *place;
        result.width = std::max(result.width, place->x + sizes[index].w);
        result.height = std::max(result.height, place->y + sizes[index].h);
    }
    return result;
}

} // namespace

std::optional<PackResult> SkylinePacker::packSmallest(const std::vector<PackSize>& sizes,
                                                      int maxSide) {
    if (sizes.empty()) return PackResult{};
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tall first packs tightest on a skyline; the index keeps equal sizes in a stable order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });
    int widest = 0;
    for (const PackSize& s : sizes)
        widest = std::max(widest, s.w);
    // Besides refusing a hopeless case early, this keeps the first width at or below maxSide,
    // which the loop needs to reach its end.
    if (widest > maxSide) return std::nullopt;

    std::optional<PackResult> best;
    auto better = [](const PackResult& a, const PackResult& b) {
        // Older mobile GPUs cap textures at 2048 px, so staying within that beats saving area.
        constexpr int kPortableSide = 2048;
        const bool portableA = std::max(a.width, a.height) <= kPortableSide;
        const bool portableB = std::max(b.width, b.height) <= kPortableSide;
        if (portableA != portableB) return portableA;
        const long long areaA = 1LL * a.width * a.height, areaB = 1LL * b.width * b.height;
        if (areaA != areaB) return areaA < areaB;
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    };
    constexpr int kWidthStep = 16;
    // The clamp makes the last width exactly maxSide: from 50 with a limit of 100 the widths are
    // 50, 66, 82, 98 and 100.
    for (int width = widest;; width = std::min(width + kWidthStep, maxSide)) {
        auto result = packAtWidth(sizes, order, width, maxSide);
        // The comparison is strict, so on a full tie the layout from the narrower strip stays.
        if (result && (!best || better(*result, *best))) best = std::move(result);
        if (width == maxSide) break;
    }
    return best;
}
