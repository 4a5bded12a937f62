#pragma once

#include "platform/core/random.h"

#include <utility>
#include <vector>

namespace wm {

class ListHelper {
public:
    // Fisher-Yates from the end, drawing from the game's shared generator.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = int(list.size());
        while (n > 1) {
            int k = Random::range(0, n);
            --n;
            std::swap(list[std::size_t(k)], list[std::size_t(n)]);
        }
    }
};

} // namespace wm
