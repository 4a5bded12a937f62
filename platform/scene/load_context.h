#pragma once
// State of one scene or template build: where we are (file and object path, for error lines),
// the errors so far, and references to resolve once the whole tree exists.

#include "platform/scene/duplicate_keys.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm {

class GameObject;
class TemplateLibrary;

class LoadContext {
public:
    using Json = nlohmann::json;

    LoadContext(std::string file, TemplateLibrary* templates)
        : file_(std::move(file)), sharedFile_(std::make_shared<const std::string>(file_)),
          templates_(templates) {}

    const std::string& file() const { return file_; }
    // The file name, shared by every object read from it (GameObject::sourceFile).
    const std::shared_ptr<const std::string>& sharedFile() const { return sharedFile_; }
    TemplateLibrary* templates() const { return templates_; }

    // The object whose data is being read, and its path in the file.
    GameObject* currentObject() const { return currentObject_; }
    void setCurrentObject(GameObject* o, std::string path) {
        currentObject_ = o;
        currentPath_ = std::move(path);
    }
    const std::string& currentPath() const { return currentPath_; }
    // "Type.Field" being read, named in error lines; empty between fields.
    void setCurrentField(std::string field) { currentField_ = std::move(field); }
    const std::string& currentField() const { return currentField_; }

    void error(std::string message);
    // Logged at once, naming the file and the current object; the load goes on.
    void warning(std::string message);

    // The objects of the file that name a key twice, found by their place in `root`.
    void noteDuplicates(const Json& root, const std::vector<DuplicateKey>& found);
    // The keys `node` names twice (each node answers once).
    std::vector<std::string> takeDuplicates(const Json& node);
    // One warning for each duplicate that no object or component read.
    void warnUnreadDuplicates();
    bool failed() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    // "file: object 'path': message (+N more)"
    std::string summary() const;

    // Runs after the tree is complete, with the same current object as when deferred.
    void defer(std::function<void(LoadContext&)> resolve);
    void runDeferred();

    // Roots of the tree being built; references resolve against them.
    std::vector<GameObject*> roots;
    // Templates being expanded around this build, outermost first; one may not contain itself.
    std::vector<std::string> openTemplates;
    // Resolves "Root/a/b", "." (the current object), "./a" and "../a".
    GameObject* resolvePath(const std::string& path) const;

private:
    struct Deferred {
        GameObject* object;
        std::string path, field;
        std::function<void(LoadContext&)> resolve;
    };
    std::string file_, currentPath_, currentField_;
    std::shared_ptr<const std::string> sharedFile_;
    TemplateLibrary* templates_;
    GameObject* currentObject_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
    std::map<const Json*, std::vector<std::string>> duplicates_;
    std::map<const Json*, std::string> duplicatePointers_;
};

} // namespace wm
