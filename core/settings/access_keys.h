#pragma once
// Typed access to the stored preferences. Keys and values go into the store as Base64 of their
// UTF-8 text (Cryptography); booleans are "True" and "False", numbers decimal text. A value
// that does not read as its type counts as absent, with one warning naming the key.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wm {

class AccessKeys {
public:
    // Into the open store only; Flush() writes the file.
    static void SaveAccessKey(std::string_view key, std::string_view value);
    static void SaveAccessKey(std::string_view key, bool value);
    static void SaveAccessKey(std::string_view key, std::int32_t value);
    static void SaveAccessKey(std::string_view key, std::chrono::year_month_day value);

    // Nothing when the key is missing or its stored text is not Base64 of UTF-8.
    static std::optional<std::string> GetAccessKey(std::string_view key);
    // Absent also when empty or not of the type T: bool, std::int32_t or year_month_day.
    template <class T>
    static std::optional<T> GetAccessKey(std::string_view key);

    static bool Flush();

    static std::string ToText(bool value) { return value ? "True" : "False"; }
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<std::int32_t> ParseInt(std::string_view text);
};

template <>
std::optional<bool> AccessKeys::GetAccessKey<bool>(std::string_view key);
template <>
std::optional<std::int32_t> AccessKeys::GetAccessKey<std::int32_t>(std::string_view key);
template <>
std::optional<std::chrono::year_month_day>
AccessKeys::GetAccessKey<std::chrono::year_month_day>(std::string_view key);

} // namespace wm
