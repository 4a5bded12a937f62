/*
 * Picks a value from a range, drawing no random number when both ends are equal.
 */
#include "platform/render/float_range.h"

#include "platform/core/random.h"

namespace wm {

float FloatRange::pick() const {
    return min == max ? min : Random::range(min, max);
}

} // namespace wm
