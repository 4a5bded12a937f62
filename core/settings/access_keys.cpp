/*
 * Writes and reads typed preferences as encoded text. Each typed save turns its value into text
 * and hands it to the string_view overload, which encodes key and value. Each typed read goes
 * through readAs, which decodes with the plain GetAccessKey and then parses. Entries that fail to
 * decode or parse are deleted, so a read can change the store.
 */
#include "core/settings/access_keys.h"

#include "core/settings/cryptography.h"
#include "core/settings/polish_date.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/preferences.h"

#include <cctype>
#include <charconv>

namespace wm {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> readAs(std::string_view key, std::optional<T> (*parse)(std::string_view),
                        std::string_view typeName) {
    // The untyped overload has already warned about and deleted text that fails to decode. An
    // empty value counts as absent without a warning and stays stored.
    auto text = AccessKeys::GetAccessKey(key);
    if (!text || text->empty()) return std::nullopt;
    auto value = parse(*text);
    if (!value) {
        Log::warning("preferences: stored {} is '{}', not {}; using its default", key,
                     std::string_view(*text).substr(0, 40), typeName);
        // Dropped, so the next start reads the default without warning again.
        Preferences::store().deleteKey(Cryptography::Encrypt(key));
    }
    return value;
}

} // namespace

void AccessKeys::SaveAccessKey(std::string_view key, std::string_view value) {
    // Encoding the same key gives the same text each time, which is what lets a later read or
    // delete find the entry.
    Preferences::store().setString(Cryptography::Encrypt(key), Cryptography::Encrypt(value));
}

void AccessKeys::SaveAccessKey(std::string_view key, bool value) {
    // The explicit string_view selects the text overload; the temporary string behind it lives
    // until the call returns.
    SaveAccessKey(key, std::string_view(ToText(value)));
}

void AccessKeys::SaveAccessKey(std::string_view key, std::int32_t value) {
    SaveAccessKey(key, std::string_view(std::to_string(value)));
}

void AccessKeys::SaveAccessKey(std::string_view key, std::chrono::year_month_day value) {
    SaveAccessKey(key, std::string_view(PolishDate::Format(value)));
}

std::optional<std::string> AccessKeys::GetAccessKey(std::string_view key) {
    auto stored = Preferences::store().getString(Cryptography::Encrypt(key));
    if (!stored) return std::nullopt;
    auto text = Cryptography::Decrypt(*stored);
    if (!text) {
        Log::warning("preferences: stored {} is not Base64 of UTF-8 text; ignored", key);
        Preferences::store().deleteKey(Cryptography::Encrypt(key));
    }
    return text;
}

template <>
std::optional<bool> AccessKeys::GetAccessKey<bool>(std::string_view key) {
    return readAs<bool>(key, &ParseBool, "True or False");
}

template <>
std::optional<std::int32_t> AccessKeys::GetAccessKey<std::int32_t>(std::string_view key) {
    return readAs<std::int32_t>(key, &ParseInt, "a whole number");
}

template <>
std::optional<std::chrono::year_month_day>
AccessKeys::GetAccessKey<std::chrono::year_month_day>(std::string_view key) {
    return readAs<std::chrono::year_month_day>(key, &PolishDate::Parse, "a date");
}

bool AccessKeys::Flush() {
    return Preferences::store().save();
}

std::optional<bool> AccessKeys::ParseBool(std::string_view text) {
    text = trimmed(text);
    if (text::equalsIgnoreCase(text, "true")) return true;
    if (text::equalsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> AccessKeys::ParseInt(std::string_view text) {
    text = trimmed(text);
    // from_chars takes a minus but no plus, so one plus is dropped, and only before a digit: +5
    // reads as 5, while +-5 keeps its plus and is refused.
    if (text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1])))
        text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12a stops at the a and is refused, as is 2147483648, which
    // overflows 32 bits.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace wm
