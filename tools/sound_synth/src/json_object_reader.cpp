/*
 * Reads typed fields from one JSON object and reports errors with the full path of the field. The
 * typed getters go through field(), which notes each key asked for, and rejectUnknownKeys()
 * compares those notes with the keys present, so it must come last. An absent field gives the
 * fallback or an empty result, but a JSON null counts as present and fails the type check.
 */
#include "json_object_reader.h"

#include "synth_error.h"

#include <cmath>
#include <sstream>

namespace sound_synth {
namespace {

// Stream formatting keeps messages short: 0.5 prints as 0.5, where std::to_string would give
// 0.500000.
std::string formatNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// The reader keeps a reference to value, not a copy, so the parsed document must outlive it and
// the readers made from it.
JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) {
        throw SynthError((path_.empty() ? std::string("top level") : path_) +
                         ": expected an object");
    }
}

// Under the path "layers[2]" the key "gain" becomes "layers[2].gain"; at the top level the key
// stands alone.
std::string JsonObjectReader::pathOf(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void JsonObjectReader::fail(const std::string& key, const std::string& message) const {
    throw SynthError(pathOf(key) + ": " + message);
}

// Does not mark the key as seen, so a field that is only tested here is still rejected as unknown
// later.
bool JsonObjectReader::has(const char* key) const {
    return value_.contains(key);
}

const nlohmann::json* JsonObjectReader::field(const char* key) {
    // Marked even when absent, so the list of known fields in the error message also names
    // optional ones left out.
    seen_.insert(key);
    const auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
}

double JsonObjectReader::checkedNumber(const nlohmann::json& value, const std::string& where,
                                       double min, double max) const {
    if (!value.is_number()) {
        throw SynthError(where + ": expected a number");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max) {
        throw SynthError(where + ": " + formatNumber(number) + " is outside " + formatNumber(min) +
                         " .. " + formatNumber(max));
    }
    return number;
}

double JsonObjectReader::number(const char* key, double fallback, double min, double max) {
    const nlohmann::json* value = field(key);
    return value ? checkedNumber(*value, pathOf(key), min, max) : fallback;
}

int JsonObjectReader::integer(const char* key, int fallback, int min, int max) {
    const nlohmann::json* value = field(key);
    if (!value) {
        return fallback;
    }
    // Decided by how the number is written: 3 passes, 3.0 does not.
    if (!value->is_number_integer()) {
        fail(key, "expected a whole number");
    }
    // The range check comes before the cast, and its limits are ints, so the cast can't overflow.
    return static_cast<int>(checkedNumber(*value, pathOf(key), min, max));
}

std::string JsonObjectReader::text(const char* key, const std::string& fallback) {
    const nlohmann::json* value = field(key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        fail(key, "expected a string");
    }
    return value->get<std::string>();
}

Curve JsonObjectReader::curve(const char* key, const Curve& fallback, Curve::Shape shape,
                              double min, double max) {
    const nlohmann::json* value = field(key);
    if (!value) {
        return fallback;
    }
    // A single number makes a constant curve, for which the shape doesn't matter.
    if (value->is_number()) {
        return Curve(checkedNumber(*value, pathOf(key), min, max));
    }
    if (!value->is_array() || value->empty()) {
        fail(key, "expected a number or a list of [seconds, value] points");
    }
    std::vector<Curve::Point> points;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const nlohmann::json& point = (*value)[i];
        const std::string where = pathOf(key) + "[" + std::to_string(i) + "]";
        if (!point.is_array() || point.size() != 2) {
            throw SynthError(where + ": expected a [seconds, value] pair");
        }
        const double time = checkedNumber(point[0], where + "[0]", 0.0, 600.0);
        // Equal times are allowed and make a sudden step; only going backwards is an error.
        // Checking here matters because Curve would silently sort the points instead.
        if (!points.empty() && time < points.back().time) {
            throw SynthError(where + ": points must be in time order");
        }
        points.push_back({time, checkedNumber(point[1], where + "[1]", min, max)});
    }
    return Curve(std::move(points), shape);
}

// The child has its own record of seen keys, so rejectUnknownKeys must be called on it as well as
// on the parent.
std::optional<JsonObjectReader> JsonObjectReader::object(const char* key) {
    const nlohmann::json* value = field(key);
    if (!value) {
        return std::nullopt;
    }
    return JsonObjectReader(*value, pathOf(key));
}

// The pointers lead into the parsed document and are valid only while it lives unchanged. Element
// types are left for the caller to check.
std::vector<const nlohmann::json*> JsonObjectReader::array(const char* key) {
    const nlohmann::json* value = field(key);
    std::vector<const nlohmann::json*> result;
    if (!value) {
        return result;
    }
    if (!value->is_array()) {
        fail(key, "expected a list");
    }
    for (const nlohmann::json& element : *value) {
        result.push_back(&element);
    }
    return result;
}

std::string JsonObjectReader::joinedText(const char* key) {
    // Both branches end in field(), through text() or array(), so the key is marked as seen either
    // way.
    if (has(key) && value_.at(key).is_string()) {
        return text(key, "");
    }
    std::string joined;
    const auto parts = array(key);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i]->is_string()) {
            throw SynthError(pathOf(key) + "[" + std::to_string(i) + "]: expected a string");
        }
        // Each part is followed by a space, the last one too: ["a", "b"] gives "a b ".
        joined += parts[i]->get<std::string>() + " ";
    }
    return joined;
}

std::vector<std::string> JsonObjectReader::keys() const {
    std::vector<std::string> result;
    for (const auto& item : value_.items()) {
        result.push_back(item.key());
    }
    return result;
}

void JsonObjectReader::rejectUnknownKeys() const {
    for (const auto& item : value_.items()) {
        if (!seen_.count(item.key())) {
            std::string known;
            // The set is sorted, so the known names appear in alphabetical order.
            for (const std::string& key : seen_) {
                known += (known.empty() ? "" : ", ") + key;
            }
            fail(item.key(), "unknown field (known here: " + known + ")");
        }
    }
}

} // namespace sound_synth
