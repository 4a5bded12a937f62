#pragma once
// The encoding of every stored key and value: Base64 of the UTF-8 text. It only keeps the
// preference file from being read at a glance; it is no protection.

#include <optional>
#include <string>
#include <string_view>

namespace wm {

class Cryptography {
public:
    // Standard Base64 with padding (length a multiple of four).
    static std::string Encrypt(std::string_view input);
    // Nothing for no input, for text that is not standard Base64, or for bytes that are not
    // UTF-8.
    static std::optional<std::string> Decrypt(std::optional<std::string_view> input);
};

} // namespace wm
