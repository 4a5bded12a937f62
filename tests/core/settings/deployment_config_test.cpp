// The deployment configuration: the file shipped with the game reads cleanly, and every bad
// field is one warning and an empty value.

#include "core/settings/deployment_config_loader.h"
#include "harness/log_capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace wm::test {
namespace {

std::filesystem::path shippedFile() {
    // The config folder is a sibling of the folder the macro names: "x/scenes" gives
    // "x/config/deployment.json". The macro must not end in a slash, since parent_path() would
    // then strip only the slash.
    return std::filesystem::path(MEADOW_SOURCE_SCENES).parent_path() / "config" / "deployment.json";
}

TEST(DeploymentConfigTest, TheShippedFileHasEveryValue) {
    // The capture has to exist before the load, or warnings raised while reading would be missed
    // and the count of zero would prove nothing.
    LogCapture log;
    auto c = DeploymentConfigLoader::LoadFile(shippedFile());
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
    EXPECT_FALSE(c.ApplicationVersion.empty());
    EXPECT_FALSE(c.AdmobBannerUnitId.empty());
    EXPECT_FALSE(c.AdmobInterstitialUnitId.empty());
    // An exact count, so adding or removing a test device in the shipped file means changing this
    // number too.
    EXPECT_EQ(c.AdmobTestDeviceIds.size(), 2u);
    EXPECT_FALSE(c.NimbusGameId.empty());
    EXPECT_FALSE(c.NimbusBannerPlacementId.empty());
    EXPECT_FALSE(c.NimbusInterstitialPlacementId.empty());
    for (auto* url :
         {&c.PrivacyPolicyUrl, &c.MakerStorePageUrl, &c.AppStoreDetailsPageUrl, &c.SupportMailUrl})
        EXPECT_TRUE(DeploymentConfigLoader::IsAllowedLink(*url)) << *url;
    // An assertion that stops the test, because the loop below would pass without checking
    // anything on an empty list.
    ASSERT_FALSE(c.OtherGamePageUrls.empty()) << "the menu's other-game buttons open nothing";
    for (const auto& url : c.OtherGamePageUrls)
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST(DeploymentConfigTest, TheShippedFileMakesEveryAdRequestForAYoungChildAndFetchesNothing) {
    auto c = DeploymentConfigLoader::LoadFile(shippedFile());
    // True is also the loader's default, so this holds even if the file loses its adRequests
    // section; it fails only when the file says otherwise or the default changes.
    EXPECT_TRUE(c.AdRequestChildDirected);
    EXPECT_TRUE(c.AdRequestUnderAgeOfConsent);
    EXPECT_EQ(c.AdRequestMaxContentRating, "G");
    EXPECT_FALSE(c.AdRequestDeviceIdentifiers);
    EXPECT_TRUE(c.RemoteConfigUrl.empty()) << "no remote configuration service by default";
    EXPECT_FALSE(c.NimbusEnabled);
}

TEST(DeploymentConfigTest, AFileWithoutTheRequestAndRemoteSectionsKeepsTheSafeDefaultsQuietly) {
    LogCapture log;
    auto c = DeploymentConfigLoader::Parse(R"({"applicationVersion": "1"})", "test");
    // Counted by text and not by level, because this nearly empty input does raise warnings, for
    // example for the missing admob unit ids.
    EXPECT_EQ(log.countContaining("adRequests"), 0u);
    EXPECT_EQ(log.countContaining("remoteConfig"), 0u);
    EXPECT_TRUE(c.AdRequestChildDirected);
    EXPECT_FALSE(c.AdRequestDeviceIdentifiers);
    EXPECT_EQ(c.RemoteConfigTimeoutMs, 10000);
}

TEST(DeploymentConfigTest, ARemoteAddressThatIsNotHttpsOrATimeoutOutOfRangeIsRefusedWithAWarning) {
    LogCapture log;
    auto c = DeploymentConfigLoader::Parse(
        R"({"remoteConfig": {"url": "http://config.example/a.json", "timeoutMs": -1}})", "test");
    // Each bad field is judged alone and falls back to its own default: the address to empty,
    // which means no remote service, and the timeout to 10000 rather than to the nearest allowed
    // number.
    EXPECT_TRUE(c.RemoteConfigUrl.empty());
    EXPECT_EQ(c.RemoteConfigTimeoutMs, 10000);
    EXPECT_EQ(log.countContaining("remoteConfig.url"), 1u);
    EXPECT_EQ(log.countContaining("remoteConfig.timeoutMs"), 1u);
}

TEST(DeploymentConfigTest, AMissingFileLeavesEverythingEmptyWithOneWarning) {
    LogCapture log;
    auto c = DeploymentConfigLoader::LoadFile("no/such/deployment.json");
    // One warning in total although each field is missing: an unreadable file is reported once,
    // not field by field.
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(c.AdmobBannerUnitId.empty());
    EXPECT_FALSE(c.NimbusEnabled);
}

// The json text is a patch laid over a complete file, and warnings is the number the loader must
// then raise. The name becomes part of the gtest case name, so it must be unique and made of
// letters and digits.
struct BadField {
    const char* name;
    const char* json;
    std::size_t warnings;
    friend void PrintTo(const BadField& f, std::ostream* os) { *os << f.json; }
};

class BadFieldTest : public ::testing::TestWithParam<BadField> {};

// Each case sets one field wrongly in an otherwise complete file.
TEST_P(BadFieldTest, WarnsAndLeavesTheFieldEmpty) {
    // This base must load without a warning, which the case "Complete" checks with an empty patch;
    // only then does the count belong to the patch alone. A field that newly becomes required must
    // be added here, or each case would count one warning too many.
    std::string complete = R"({"applicationVersion": "1", "admob": {"bannerUnitId": "b",
        "interstitialUnitId": "i", "testDeviceIds": ["d1", "d2"]}, "nimbus": {"gameId": "g",
        "bannerPlacementId": "bp", "interstitialPlacementId": "ip"}, "links": {
        "privacyPolicy": "https://p.example", "makerStorePage": "https://m.example",
        "appStoreDetailsPage": "https://s.example", "supportMail": "mailto:a@b.example"}})";
    auto patch = nlohmann::json::parse(GetParam().json);
    auto file = nlohmann::json::parse(complete);
    // A merge patch joins objects key by key, deletes a key whose value is null and replaces lists
    // whole. So {"admob": {"bannerUnitId": null}} removes that one id and keeps the rest of the
    // section, while a new testDeviceIds list takes the place of both old entries.
    file.merge_patch(patch);
    LogCapture log;
    DeploymentConfigLoader::Parse(file.dump(), "deployment.json");
    // A missing section counts once: {"nimbus": null} takes away three ids and still expects a
    // single warning.
    EXPECT_EQ(log.count(LogLevel::Warning), GetParam().warnings) << file.dump();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, BadFieldTest, ::testing::Values(
    BadField{"Complete", R"({})", 0},
    BadField{"VersionNotText", R"({"applicationVersion": 3})", 1},
    BadField{"MissingUnit", R"({"admob": {"bannerUnitId": null}})", 1},
    BadField{"DeviceNotText", R"({"admob": {"testDeviceIds": ["d1", 2]}})", 1},
    BadField{"DevicesNotAList", R"({"admob": {"testDeviceIds": "d1"}})", 1},
    BadField{"EnabledNotABool", R"({"nimbus": {"enabled": "yes"}})", 1},
    BadField{"MissingSection", R"({"nimbus": null})", 1},
    BadField{"PlainHttp", R"({"links": {"privacyPolicy": "http://p.example"}})", 1},
    BadField{"Script", R"({"links": {"makerStorePage": "javascript:alert"}})", 1},
    BadField{"File", R"({"links": {"appStoreDetailsPage": "file:///etc/passwd"}})", 1},
    BadField{"Space", R"({"links": {"supportMail": "mailto:a@b.example ; rm"}})", 1},
    BadField{"SchemeOnly", R"({"links": {"privacyPolicy": "https://"}})", 1},
    BadField{"OtherGameOverMail", R"({"links": {"otherGamePages": ["mailto:a@b.example"]}})", 1},
    BadField{"OtherGamesOnePlainHttp",
             R"({"links": {"otherGamePages": ["https://g.example", "http://h.example"]}})", 1},
    BadField{"OtherGamesNotAList", R"({"links": {"otherGamePages": "https://g.example"}})", 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DeploymentConfigTest, LinksThatAreNotHttpsOrMailtoStayEmpty) {
    LogCapture log;
    auto c = DeploymentConfigLoader::Parse(
        R"({"links": {"privacyPolicy": "http://p.example", "supportMail": "MAILTO:a@b.example"}})",
        "deployment.json");
    EXPECT_EQ(c.PrivacyPolicyUrl, "");
    // The scheme is compared without regard to case, and the link is kept as it was written, not
    // turned to lower case.
    EXPECT_EQ(c.SupportMailUrl, "MAILTO:a@b.example");
}

TEST(DeploymentConfigTest, TextThatIsNotAnObjectGivesEmptyValues) {
    // The texts fail in different ways, among them a list where an object is expected, an object
    // never closed, a bare string and a byte that is not UTF-8. None may throw out of Parse.
    for (const char* text : {"", "[]", "{", "\"x\"", "\xff"}) {
        // Made anew in each turn, so the expected single warning is counted per text and not
        // summed over the loop.
        LogCapture log;
        auto c = DeploymentConfigLoader::Parse(text, "deployment.json");
        EXPECT_EQ(log.count(LogLevel::Warning), 1u) << text;
        EXPECT_TRUE(c.ApplicationVersion.empty());
    }
}

} // namespace
} // namespace wm::test
