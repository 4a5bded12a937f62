/*
 * Collects masks, then sorts them by parent address into one list with an index range per parent,
 * so a lookup returns a span without copying. Lookups read what seal() builds, so it has to run
 * after the last add, and a span holds until the next seal().
 */
#include "platform/render/mask_scopes.h"

#include "platform/objects/transform.h"

#include <algorithm>

namespace wm {

void MaskScopes::add(const Transform* parent, const MaskShape& shape) {
    entries_.push_back({parent, shape});
}

void MaskScopes::seal() {
    // Stable: within a group the masks keep the order they were enabled in.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.parent < b.parent; });
    shapes_.clear();
    groups_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (groups_.empty() || groups_.back().first != entries_[i].parent)
            groups_.push_back({entries_[i].parent, {i, i}});
        // The range is half open: three masks of which the first two share a parent give {0, 2}
        // and {2, 3}.
        groups_.back().second.second = i + 1;
        shapes_.push_back(entries_[i].shape);
    }
}

std::span<const MaskShape> MaskScopes::group(const Transform* parent) const {
    // The binary search relies on seal() having sorted by the same comparison.
    auto it = std::lower_bound(groups_.begin(), groups_.end(), parent,
                               [](const auto& g, const Transform* p) { return g.first < p; });
    if (it == groups_.end() || it->first != parent) return {};
    auto [from, to] = it->second;
    return std::span<const MaskShape>(shapes_).subspan(from, to - from);
}

std::span<const MaskShape> MaskScopes::masksFor(const Transform& sprite) const {
    if (groups_.empty()) return {};
    for (const Transform* above = sprite.parent(); above; above = above->parent())
        if (auto masks = group(above); !masks.empty()) return masks;
    return group(nullptr);
}

} // namespace wm
