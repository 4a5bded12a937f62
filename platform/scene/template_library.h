#pragma once
// Templates: object trees in "scenes/templates/<Name>.json" that scenes place and code clones.
// Parsed once and kept for the run.

#include "platform/scene/duplicate_keys.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm {

struct Template {
    std::string name;
    std::string file;
    nlohmann::json data; // one object, the template's root
    std::vector<DuplicateKey> duplicateKeys;
};

using TemplateRef = std::shared_ptr<const Template>;

class TemplateLibrary {
public:
    static TemplateLibrary& instance();

    // Null, with one error line, when the file is missing or is not valid JSON. With `why`,
    // the reason goes there instead of the log (the scene loader reports it in its own line).
    TemplateRef get(const std::string& name, std::string* why = nullptr);
    // For tests: a template from text, under a name.
    TemplateRef add(const std::string& name, const std::string& jsonText);
    void clear() { cache_.clear(); }

private:
    std::map<std::string, TemplateRef> cache_;
};

} // namespace wm
