// The encoding of stored keys and values: standard Base64 of UTF-8, and nothing back for text
// that is not exactly that.

#include "core/settings/cryptography.h"

#include <gtest/gtest.h>
#include <random>

namespace wm::test {
namespace {

struct Vector {
    const char* text;
    const char* base64;
    // gtest finds PrintTo by argument-dependent lookup and uses it to show the parameter; without
    // it a failure would print the raw bytes of the struct.
    friend void PrintTo(const Vector& v, std::ostream* os) { *os << '"' << v.text << '"'; }
};

class Base64VectorTest : public ::testing::TestWithParam<Vector> {};

// The test vectors of RFC 4648, section 10.
TEST_P(Base64VectorTest, EncodesAndDecodesTheStandardVectors) {
    EXPECT_EQ(Cryptography::Encrypt(GetParam().text), GetParam().base64);
    // Decrypt gives an optional, and one without a value equals no text, so this also checks that
    // something came back.
    EXPECT_EQ(Cryptography::Decrypt(std::string_view(GetParam().base64)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorTest,
                         ::testing::Values(Vector{"", ""}, Vector{"f", "Zg=="},
                                           Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
                                           Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="},
                                           Vector{"foobar", "Zm9vYmFy"}));

TEST(CryptographyTest, UnicodeTextComesBackUnchanged) {
    for (const char* text : {"GlobalSettings.SoundOn", "2024.października.05", "हिन्दी", "العربية",
                             "Čeština", "\xF0\x9F\x90\x84"})
        EXPECT_EQ(Cryptography::Decrypt(Cryptography::Encrypt(text)), text);
}

TEST(CryptographyTest, RandomBytesRoundTripWithALengthOfWholeGroups) {
    // The fixed seed gives the same 500 strings on each run, so a failure can be repeated.
    std::mt19937 rng(3);
    for (int i = 0; i < 500; ++i) {
        std::string ascii(rng() % 40, '\0');
        // Values 1 to 127 are single-byte UTF-8 characters. Bytes from 128 up would mostly form
        // invalid UTF-8, which Decrypt refuses, and the round trip would fail for that reason
        // alone.
        for (auto& c : ascii)
            c = char(1 + rng() % 127);
        auto encoded = Cryptography::Encrypt(ascii);
        // Padding fills the last group: four bytes need six characters and come out as eight, as
        // in "Zm9vYg==".
        EXPECT_EQ(encoded.size() % 4, 0u);
        EXPECT_EQ(Cryptography::Decrypt(encoded), ascii);
    }
}

class NotBase64Test : public ::testing::TestWithParam<const char*> {};

TEST_P(NotBase64Test, DecodesToNothing) {
    EXPECT_EQ(Cryptography::Decrypt(std::string_view(GetParam())), std::nullopt);
}

// Up to "Zm=v" the form itself is wrong: length, padding, white space or a character outside the
// alphabet. The last four are well-formed Base64 whose bytes are not valid UTF-8; "wK8=", for
// example, gives C0 AF. Both checks are needed to refuse the whole list.
INSTANTIATE_TEST_SUITE_P(Inputs, NotBase64Test,
                         ::testing::Values("Zg=", "Zg", "Z===", "====", "Zg==Zg==", "Zm9v!A==",
                                           "Zm 9v", "Zm9v\n", "Zm=v",
                                           "/w==",    // the byte FF: not UTF-8
                                           "wK8=",    // an overlong encoding of '/'
                                           "7aCA",    // a surrogate half
                                           "9JCAgA==" // above U+10FFFF
                                           ));

TEST(CryptographyTest, NoInputDecodesToNothing) {
    // An absent value may be handed in directly and comes back as absent, not as empty text.
    EXPECT_EQ(Cryptography::Decrypt(std::nullopt), std::nullopt);
}

} // namespace
} // namespace wm::test
