#pragma once
// Engine tags: the one tag per object that the project defines in its physics settings. Using a
// tag that is not in that list is a data error; it raises UndefinedTagError, whose message reads
// "Tag: <name> is not defined." so callers may recognise and swallow exactly that error.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wm {

class GameObject;

class UndefinedTagError : public std::runtime_error {
public:
    explicit UndefinedTagError(std::string_view tag);
};

class EngineTags {
public:
    static bool isDefined(std::string_view tag);
    // Throws UndefinedTagError for a tag the project does not define.
    static void require(std::string_view tag);
    // "Tag: <tag> is not defined."
    static std::string undefinedMessage(std::string_view tag);

    // Sets the tag after checking it; on an undefined tag logs the error, keeps the old tag and
    // returns false.
    static bool trySetTag(GameObject& object, std::string_view tag);

    // Every active object carrying the tag, in hierarchy order. Throws UndefinedTagError.
    static std::vector<GameObject*> findObjectsWithTag(std::string_view tag);
    // The first of them, or null. Throws UndefinedTagError.
    static GameObject* findWithTag(std::string_view tag);
};

} // namespace wm
