#pragma once
// What a pair list must hold for the game to be playable: every entry has a picture, every pair
// name sits on at least two entries (one large, its partner small), and there are at least three
// pair names so the three containers can show three different ones.

#include "world/pairs/selectable_object.h"

#include <string>
#include <vector>

namespace wm {

class PairListRules {
public:
    static constexpr int kMinPairNames = 3;
    // Empty when the list is playable, else the first reason it is not.
    static std::string problemOf(const std::vector<SelectableObject>& objects);
};

} // namespace wm
