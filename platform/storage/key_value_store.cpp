/*
 * Keeps text settings in memory, backed by one JSON file. The constructor loads it; afterwards
 * reads and changes touch only entries_, and nothing reaches the disk until save() is called.
 * dirty_ links the two: real changes raise it and save() clears it once the file has been
 * replaced. Content that cannot be used is moved aside where possible, and the store starts empty.
 */
#include "platform/storage/key_value_store.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm {

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

std::filesystem::path KeyValueStore::corruptPathFor(const std::filesystem::path& file) {
    auto p = file;
    p += ".corrupt";
    return p;
}

void KeyValueStore::load() {
    entries_.clear();
    dirty_ = false;
    // Without a path the store works in memory only, and save() reports failure once there are
    // changes.
    if (file_.empty()) return;
    // Has to come before this run's first save, because the clean-up treats this process's own
    // temporary file as stale too.
    removeStaleTemp();
    std::string text;
    if (readFile(text)) parse(text);
}

// Temporary files left by saves that never finished, of this or earlier runs; the real file
// still holds the last complete save. Each run writes under its own pid, so looking only for
// this run's name would leave every crashed run's file behind for good.
void KeyValueStore::removeStaleTemp() const {
    if (int n = AtomicFile::removeStaleTemps(file_))
        Log::info("preferences: removed {} temporary file(s) left by interrupted saves", n);
}

bool KeyValueStore::readFile(std::string& text) {
    std::error_code ec;
    auto status = std::filesystem::status(file_, ec);
    if (!std::filesystem::exists(status)) return false; // first start: nothing stored yet
    if (!std::filesystem::is_regular_file(status)) {
        setAside("is not a regular file");
        return false;
    }
    auto size = std::filesystem::file_size(file_, ec);
    // Checked before reading, so an oversized file is never pulled into memory.
    if (ec || size > kMaxFileBytes) {
        setAside(ec ? "has no readable size" : "is too large");
        return false;
    }
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::warning("preferences: cannot read {}; starting with defaults", file_.string());
        return false;
    }
    text = s.str();
    return true;
}

void KeyValueStore::parse(const std::string& text) {
    std::string refused;
    auto json = JsonLimits::parse(text, refused);
    // Valid JSON whose top level is not an object, such as a list, is set aside as well.
    if (!refused.empty() || !json.is_object()) {
        setAside(refused.empty() || refused == "not valid JSON" ? "does not parse as a JSON object"
                                                                : refused);
        return;
    }
    std::size_t dropped = 0;
    for (auto& [key, value] : json.items()) {
        if (value.is_string())
            entries_.emplace(key, value.get<std::string>());
        else
            ++dropped;
    }
    // Dropping entries does not raise dirty_, so they stay in the file until a later change is
    // saved, which writes only what is in entries_.
    if (dropped > 0)
        Log::warning("preferences: {} entries of {} are not texts and were dropped", dropped,
                     file_.string());
}

void KeyValueStore::setAside(std::string_view reason) {
    auto aside = corruptPathFor(file_);
    std::error_code ec;
    // On POSIX systems this replaces an older set-aside file, so only the latest is kept. If it
    // fails, the unusable file stays in place and the next successful save overwrites it if it is
    // a regular file.
    std::filesystem::rename(file_, aside, ec);
    if (ec)
        Log::warning("preferences: {} {}; could not keep it aside ({}); starting with defaults",
                     file_.string(), reason, ec.message());
    else
        Log::warning("preferences: {} {}; kept as {}, starting with defaults", file_.string(),
                     reason, aside.string());
}

std::optional<std::string> KeyValueStore::getString(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    auto it = entries_.find(key);
    // Storing the value already held is no change, so a following save() does not write the file
    // again.
    if (it != entries_.end() && it->second == value) return;
    entries_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return entries_.contains(key);
}

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // Deleting a missing key leaves dirty_ alone, so it causes no write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void KeyValueStore::deleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

bool KeyValueStore::save() {
    // Nothing to write counts as success, even when the store has no file.
    if (!dirty_) return true;
    if (file_.empty()) {
        // Each save attempt with changes fails here, but the warning is logged just once per
        // store.
        if (!warnedNoFile_)
            Log::warning("preferences: no preference folder; settings last only for this run");
        warnedNoFile_ = true;
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (auto& [key, value] : entries_)
        json[key] = value;
    // Invalid UTF-8 would make the writer throw; such bytes are replaced instead.
    std::string text = json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    std::string error;
    // On failure dirty_ stays set, so the next save() tries again with everything in entries_.
    if (!AtomicFile::replace(file_, text, error)) {
        Log::error("preferences: save failed, the previous file is kept: {}", error);
        return false;
    }
    dirty_ = false;
    return true;
}

} // namespace wm
