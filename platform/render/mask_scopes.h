#pragma once
// The frame's sprite masks, grouped by the object they sit under. A mask cuts only its own
// sprites: the masked sprites below its parent (its siblings, their children, its own object's
// children). A masked sprite takes the masks of the nearest such group above it, so a stall's
// mask never cuts the splashes of another stall, and masks at the top level of the scene cut
// the masked sprites that no nearer mask claims.

#include "platform/render/render_backend.h"

#include <span>
#include <vector>

namespace wm {

class Transform;

class MaskScopes {
public:
    void clear() { entries_.clear(); }
    // `parent`: the object the mask's object hangs under, null at the top level.
    void add(const Transform* parent, const MaskShape& shape);
    // Sorts the groups; call once after the last add of the frame.
    void seal();
    bool empty() const { return entries_.empty(); }

    // The masks that cut a sprite on this object (empty when none does).
    std::span<const MaskShape> masksFor(const Transform& sprite) const;

private:
    std::span<const MaskShape> group(const Transform* parent) const;

    struct Entry {
        const Transform* parent;
        MaskShape shape;
    };
    std::vector<Entry> entries_;
    std::vector<MaskShape> shapes_; // in group order
    std::vector<std::pair<const Transform*, std::pair<std::size_t, std::size_t>>> groups_;
};

} // namespace wm
