/*
 * Finds repeated keys by listening to the JSON parser's events, since a parsed Json no longer
 * holds them. stack_ has one Frame per open container: values and openings advance the parent's
 * array index, and key records names in the top frame. find returns what was gathered, and a parse
 * error empties it.
 */
#include "platform/scene/duplicate_keys.h"

#include <nlohmann/json.hpp>
#include <set>

namespace wm {

namespace {

using Json = nlohmann::json;

// Walks the parse events, keeping the path to the value being read.
class KeyWatcher : public nlohmann::json_sax<Json> {
public:
    std::vector<DuplicateKey> found;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& key) override {
        auto& frame = stack_.back();
        // The second sight of a key reports it, and the reported set keeps a third from doing so
        // again.
        if (!frame.keys.insert(key).second && frame.reported.insert(key).second)
            found.push_back({pointer(stack_.size()), key});
        frame.key = key;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        found.clear();
        return false;
    }

private:
    struct Frame {
        bool object = false;
        std::size_t index = 0; // of the next array item
        std::string key;       // of the object member being read
        std::set<std::string> keys, reported;
    };

    // Path of the container at stack depth `depth` (the root is depth 1).
    std::string pointer(std::size_t depth) const {
        Json::json_pointer out;
        // Stops short of the container's own frame, since its parents' keys and indexes name it.
        // In {"objects":[{"a":1,"a":2}]} the depth is 3, giving the key objects and then index 1 -
        // 1 = 0: "/objects/0". The root's path is empty.
        for (std::size_t i = 0; i + 1 < depth; ++i) {
            const auto& f = stack_[i];
            if (f.object)
                out /= f.key;
            else
                out /= f.index - 1;
        }
        return out.to_string();
    }
    void enter() {
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().index;
    }
    bool value() {
        enter();
        return true;
    }
    bool open(bool object) {
        // The parent must be advanced before the push makes the new frame the top.
        enter();
        stack_.push_back({object, 0, {}, {}, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    std::vector<Frame> stack_;
};

} // namespace

std::vector<DuplicateKey> DuplicateKeys::find(std::string_view text) {
    KeyWatcher watcher;
    // The last argument turns strict off: parsing ends with the first whole value.
    Json::sax_parse(text, &watcher, nlohmann::detail::input_format_t::json, false);
    return std::move(watcher.found);
}

} // namespace wm
