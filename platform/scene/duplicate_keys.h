#pragma once
// Keys named twice in one JSON object. The parser keeps the last silently, so a scene with two
// "radius" entries loads one of them without a word; the loader warns about each instead.

#include <string>
#include <string_view>
#include <vector>

namespace wm {

struct DuplicateKey {
    std::string pointer; // of the object holding it, as a JSON pointer: "/objects/0/components/1"
    std::string key;
};

class DuplicateKeys {
public:
    // Every key given twice (once per object and key); empty for text that is not JSON.
    static std::vector<DuplicateKey> find(std::string_view text);
};

} // namespace wm
