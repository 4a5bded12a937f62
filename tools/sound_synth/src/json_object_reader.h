#pragma once

#include "curve.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sound_synth {

// Reads the fields of one JSON object strictly: wrong types, values out of range and unknown
// keys (usually typos) throw SynthError with the field's path, e.g. "layers[2].envelope.attack".
class JsonObjectReader {
public:
    JsonObjectReader(const nlohmann::json& value, std::string path);

    bool has(const char* key) const;
    double number(const char* key, double fallback, double min, double max);
    int integer(const char* key, int fallback, int min, int max);
    std::string text(const char* key, const std::string& fallback);
    // A number (constant) or a list of [seconds, value] pairs.
    Curve curve(const char* key, const Curve& fallback, Curve::Shape shape, double min, double max);
    std::optional<JsonObjectReader> object(const char* key);
    // The elements of an array field; an absent field gives an empty list.
    std::vector<const nlohmann::json*> array(const char* key);
    // A string, or a list of strings joined with spaces.
    std::string joinedText(const char* key);
    std::vector<std::string> keys() const;

    std::string pathOf(const std::string& key) const;
    [[noreturn]] void fail(const std::string& key, const std::string& message) const;
    // Call after reading every field: throws naming the first key that nobody asked for.
    void rejectUnknownKeys() const;

private:
    const nlohmann::json* field(const char* key);
    double checkedNumber(const nlohmann::json& value, const std::string& where, double min,
                         double max) const;

    const nlohmann::json& value_;
    std::string path_;
    std::set<std::string> seen_;
};

} // namespace sound_synth
