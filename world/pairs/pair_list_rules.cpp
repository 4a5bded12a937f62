/*
 * Checks a pair list in one pass over its entries, then checks the count per name, and returns the
 * first problem as text.
 */
#include "world/pairs/pair_list_rules.h"

#include <fmt/format.h>
#include <map>

namespace wm {

std::string PairListRules::problemOf(const std::vector<SelectableObject>& objects) {
    std::map<std::string, int> entriesPerName;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i].GameObj) return fmt::format("Objects[{}] has no GameObj", i);
        if (objects[i].PairName.empty()) return fmt::format("Objects[{}] has no PairName", i);
        ++entriesPerName[objects[i].PairName];
    }
    for (auto& [name, count] : entriesPerName)
        if (count < 2) return fmt::format("pair name '{}' is on one entry only", name);
    // Distinct names count, not entries: four cats and two dogs make only 2 names and fail.
    if (int(entriesPerName.size()) < kMinPairNames)
        return fmt::format("Objects holds {} pair names; the three containers need at least {}",
                           entriesPerName.size(), kMinPairNames);
    return {};
}

} // namespace wm
