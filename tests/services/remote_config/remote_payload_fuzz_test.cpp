// Whatever a remote configuration server sends, reading and applying it neither crashes nor
// leaves a setting outside its range: random bytes, every truncation of a real document, and
// random mutations of one.

#include "core/settings/global_settings.h"
#include "core/settings/remote_value_limits.h"
#include "core/settings/save_to_user_pref.h"
#include "platform/remote_config/remote_config_payload.h"

#include <gtest/gtest.h>
#include <random>

namespace wm::test {
namespace {

// Feeds generated bodies to the parser and, where it accepts them, to GlobalSettings, with no
// server in between. After each body either the parser must have given a reason for refusing it,
// or every 32-bit number with a known range must still lie inside it. The settings are static, so
// within a test each body meets what the earlier ones left behind. The generators have constant
// seeds, so the round named in a failure can be repeated.
constexpr const char* kDocument = R"({"InterstitalShowAdOnUnlock": "true",
    "InterstitalShowFrequencyInSec": "120", "InterstitialShowAdOnSceneSelector": true,
    "InterstitialShowAfterRunCnt": 3, "ShowInAppReviewOnQuitRunCnt": "5",
    "ShowForRussians": "False", "UseNimbusAds": "false", "BannerAdOnClosePanel": "true",
    "BannerAdOnUnlockPanel": "TRUE", "BannerAdmobEnable": false, "Extra": [1, {"a": null}]})";

class RemotePayloadFuzzTest : public ::testing::Test {
protected:
    // The settings outlive the test object, so without this a mutated value would reach the next
    // test in the process.
    ~RemotePayloadFuzzTest() override { GlobalSettings::ResetToInitialValues(); }

    // Reads and applies the body as the fetch would; the settings stay within their ranges.
    void apply(const std::string& body, const std::string& what) {
        std::string problem;
        auto values = RemoteConfigPayload::Parse(body, problem);
        if (!values) {
            EXPECT_FALSE(problem.empty()) << what;
            return;
        }
        GlobalSettings::SetRemoteConfigValues(*values);
        for (auto& entry : SaveToUserPref::All()) {
            auto* number = std::get_if<std::int32_t*>(&entry.target);
            auto range = RemoteValueLimits::For(entry.name);
            // Only 32-bit numbers that have limits can be checked; a setting of another type gives
            // a null number here and one without limits an empty range.
            if (!number || !range) continue;
            EXPECT_GE(**number, range->min) << entry.name << " after " << what;
            EXPECT_LE(**number, range->max) << entry.name << " after " << what;
        }
    }
};

TEST_F(RemotePayloadFuzzTest, RandomBytesAreRefusedOrAppliedWithinRange) {
    std::mt19937_64 rng(11);
    for (int round = 0; round < 400; ++round) {
        std::string bytes(std::size_t(rng() % 400), '\0');
        for (auto& b : bytes)
            b = char(rng());
        // Odd rounds open like an object, so the parser gets past the first byte.
        if (round % 2 && !bytes.empty()) bytes[0] = '{';
        apply(bytes, "round " + std::to_string(round));
    }
}

TEST_F(RemotePayloadFuzzTest, EveryTruncationOfARealDocumentIsRefusedOrAppliedWithinRange) {
    std::string full = kDocument;
    // Runs up to and including the full size, so the last body is the whole document.
    for (std::size_t length = 0; length <= full.size(); ++length)
        apply(full.substr(0, length), "length " + std::to_string(length));
}

TEST_F(RemotePayloadFuzzTest, MutatedDocumentsAreRefusedOrAppliedWithinRange) {
    std::mt19937_64 rng(5);
    const std::string pieces[] = {"-",    "9999999999", "[",           "]",       "{",
                                  "}",    "\"",         ",",           ":",       "1e9",
                                  "null", "true",       "-2147483648", "\\u0000", "2000000000"};
    for (int round = 0; round < 2000; ++round) {
        std::string doc = kDocument;
        for (int edits = 1 + int(rng() % 4); edits > 0; --edits) {
            auto at = std::size_t(rng() % doc.size());
            if (rng() % 2)
                doc.insert(at, pieces[rng() % std::size(pieces)]);
            else
                doc.erase(at, 1 + rng() % 6);
            // The next edit takes a remainder by doc.size(), which must not be 0.
            if (doc.empty()) doc = "{";
        }
        apply(doc, "mutation round " + std::to_string(round));
    }
}

} // namespace
} // namespace wm::test
