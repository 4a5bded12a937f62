#pragma once
// A persistent map of strings kept in one file, written only by an explicit save. The file is
// a JSON object whose members are all texts; it is replaced atomically, so a crash mid-save
// leaves the previous save intact. A file that does not parse is kept aside as "<file>.corrupt"
// with one warning, and the store starts empty.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

class KeyValueStore {
public:
    using Entries = std::map<std::string, std::string, std::less<>>;

    // Reads `file` at once. An empty path keeps everything in memory (saves fail, one warning).
    explicit KeyValueStore(std::filesystem::path file);

    // Drops unsaved changes and reads the file again.
    void load();

    std::optional<std::string> getString(std::string_view key) const;
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the entries when they changed since the last load or save; false when the file
    // could not be replaced (the reason is logged, the old file stays).
    bool save();

    const Entries& entries() const { return entries_; }
    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const { return dirty_; }

    // The largest file the store reads; anything bigger counts as corrupt.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;
    static std::filesystem::path corruptPathFor(const std::filesystem::path& file);

private:
    void removeStaleTemp() const;
    bool readFile(std::string& text);
    void parse(const std::string& text);
    void setAside(std::string_view reason);

    std::filesystem::path file_;
    Entries entries_;
    bool dirty_ = false;
    bool warnedNoFile_ = false;
};

} // namespace wm
