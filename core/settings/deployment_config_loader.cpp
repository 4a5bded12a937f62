/*
 * Turns the text of a JSON file into a DeploymentConfig, field by field. LoadFile reads the text
 * and passes it to Parse, which starts from a config holding the defaults, opens each section and
 * lets its readers overwrite the fields they can use. Malformed content is logged rather than
 * thrown, and a config is returned all the same. The Section objects hold a pointer into the
 * parsed document and views of the origin, so they are used only while Parse runs.
 */
#include "core/settings/deployment_config_loader.h"

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"

#include <cctype>
#include <nlohmann/json.hpp>

namespace wm {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxFileBytes = 256 * 1024;

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// One section ("admob") of the file and where it came from, for the warnings.
struct Section {
    // Null when the section is missing; the readers then leave their output alone.
    const Json* json = nullptr;
    std::string_view origin;
    std::string_view name;

    // Needs a non-null json, so the readers test that first. Returns null for an absent key, but a
    // JSON null is a present value and fails the type checks.
    const Json* member(std::string_view key) const {
        auto it = json->find(key);
        return it == json->end() ? nullptr : &*it;
    }
    void warn(std::string_view key, std::string_view problem) const {
        // With section admob and key bannerUnitId this names admob.bannerUnitId; the top level has
        // an empty name and so gets no dot.
        Log::warning("{}: {}{}{} {}; left empty", origin, name, name.empty() ? "" : ".", key,
                     problem);
    }

    void readString(std::string_view key, std::string& out) const {
        if (!json) return; // the missing section was reported once
        const Json* v = member(key);
        if (!v) return warn(key, "is missing");
        if (!v->is_string()) return warn(key, "is not a text");
        out = v->get<std::string>();
    }
    void readBool(std::string_view key, bool& out) const {
        if (!json) return; // the missing section was reported once
        const Json* v = member(key);
        if (!v) return; // optional switches keep their default quietly
        if (!v->is_boolean()) return warn(key, "is not true or false");
        out = v->get<bool>();
    }
    void readStringList(std::string_view key, std::vector<std::string>& out) const {
        if (!json) return; // the missing section was reported once
        const Json* v = member(key);
        if (!v) return warn(key, "is missing");
        if (!v->is_array()) return warn(key, "is not a list");
        // Collected apart and moved at the end, so one entry of the wrong type rejects the whole
        // list and leaves out unchanged.
        std::vector<std::string> items;
        for (auto& item : *v) {
            if (!item.is_string()) return warn(key, "holds an entry that is not a text");
            items.push_back(item.get<std::string>());
        }
        out = std::move(items);
    }
    // Quietly absent, or an https address.
    void readOptionalHttps(std::string_view key, std::string& out) const {
        if (!json || !member(key)) return;
        // Read into a local, so an address that is refused never reaches out. It stays empty when
        // readString has already warned, which avoids a second warning.
        std::string url;
        readString(key, url);
        if (url.empty()) return;
        // IsAllowedLink alone would let mailto through, hence the extra https test.
        if (!text::startsWithIgnoreCase(url, "https://") ||
            !DeploymentConfigLoader::IsAllowedLink(url))
            return warn(key, "is not an https address");
        out = std::move(url);
    }
    void readInt(std::string_view key, int& out, int min, int max) const {
        if (!json) return;
        const Json* v = member(key);
        if (!v) return; // the default stands
        // The type test comes first because get would convert a fraction: 2500.5 is refused, not
        // cut to 2500. With limits 100 and 60000, 50 is refused too and out keeps its value.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return Log::warning("{}: {}.{} is not a whole number from {} to {}; keeping {}", origin,
                                name, key, min, max, out);
        out = v->get<int>();
    }
    void readLink(std::string_view key, std::string& out) const {
        std::string url;
        readString(key, url);
        if (url.empty()) return;
        if (!DeploymentConfigLoader::IsAllowedLink(url))
            return warn(key, "is not an https or mailto address");
        out = std::move(url);
    }
    // Optional: a deployment may list no other games. Entries that are not https addresses are
    // dropped one by one; the rest stay usable.
    void readHttpsLinkList(std::string_view key, std::vector<std::string>& out) const {
        if (!json || !member(key)) return;
        std::vector<std::string> items;
        // A value that isn't a list, or that holds an entry of another type, leaves items empty
        // after one warning; only lists made wholly of texts are judged entry by entry below.
        readStringList(key, items);
        for (auto& url : items) {
            if (DeploymentConfigLoader::IsAllowedLink(url) && startsWithNoCase(url, "https://"))
                out.push_back(std::move(url));
            else
                Log::warning("{}: {}.{} holds '{}', not an https address; dropped", origin, name,
                             key, url);
        }
    }
};

Section section(const Json& root, std::string_view origin, std::string_view name) {
    auto it = root.find(name);
    // The warning is given here once; the returned Section has a null json, which keeps its
    // readers silent.
    if (it == root.end() || !it->is_object()) {
        Log::warning("{}: section '{}' is missing; its values are left empty", origin, name);
        return Section{nullptr, origin, name};
    }
    return Section{&*it, origin, name};
}

// A section whose fields all have defaults: absent is fine.
Section optionalSection(const Json& root, std::string_view origin, std::string_view name) {
    auto it = root.find(name);
    if (it == root.end()) return Section{nullptr, origin, name};
    // Present but not an object still draws the warning from section().
    return section(root, origin, name);
}

} // namespace

bool DeploymentConfigLoader::IsAllowedLink(std::string_view url) {
    // Rejects space, the control characters below it and DEL anywhere in the address; unsigned
    // char keeps bytes above 0x7f from comparing as negative.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    if (text::startsWithIgnoreCase(url, "https://")) return url.size() > 8;
    if (text::startsWithIgnoreCase(url, "mailto:")) return url.size() > 7;
    return false;
}

DeploymentConfig DeploymentConfigLoader::Parse(std::string_view text, std::string_view origin) {
    DeploymentConfig config;
    // Checked before parsing, so an oversized text costs no parser work; exactly 262144 bytes
    // still passes.
    if (text.size() > kMaxFileBytes) {
        Log::warning("{}: larger than {} bytes; deployment values left empty", origin,
                     kMaxFileBytes);
        return config;
    }
    // The last argument turns exceptions off; a syntax error then gives a discarded value, tested
    // next.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::warning("{}: not a JSON object; deployment values left empty", origin);
        return config;
    }
    // The root itself acts as a nameless section, so the same readers serve it.
    Section top{&root, origin, ""};
    top.readString("applicationVersion", config.ApplicationVersion);

    Section admob = section(root, origin, "admob");
    admob.readString("bannerUnitId", config.AdmobBannerUnitId);
    admob.readString("interstitialUnitId", config.AdmobInterstitialUnitId);
    admob.readStringList("testDeviceIds", config.AdmobTestDeviceIds);

    Section nimbus = section(root, origin, "nimbus");
    nimbus.readString("gameId", config.NimbusGameId);
    nimbus.readString("bannerPlacementId", config.NimbusBannerPlacementId);
    nimbus.readString("interstitialPlacementId", config.NimbusInterstitialPlacementId);
    nimbus.readBool("enabled", config.NimbusEnabled);

    Section requests = optionalSection(root, origin, "adRequests");
    requests.readBool("childDirected", config.AdRequestChildDirected);
    requests.readBool("underAgeOfConsent", config.AdRequestUnderAgeOfConsent);
    requests.readString("maxAdContentRating", config.AdRequestMaxContentRating);
    requests.readBool("deviceIdentifiers", config.AdRequestDeviceIdentifiers);

    Section remote = optionalSection(root, origin, "remoteConfig");
    remote.readOptionalHttps("url", config.RemoteConfigUrl);
    remote.readInt("timeoutMs", config.RemoteConfigTimeoutMs, 100, 60000);

    Section links = section(root, origin, "links");
    links.readLink("privacyPolicy", config.PrivacyPolicyUrl);
    links.readLink("makerStorePage", config.MakerStorePageUrl);
    links.readLink("appStoreDetailsPage", config.AppStoreDetailsPageUrl);
    links.readLink("supportMail", config.SupportMailUrl);
    links.readHttpsLinkList("otherGamePages", config.OtherGamePageUrls);
    return config;
}

DeploymentConfig DeploymentConfigLoader::LoadFile(const std::filesystem::path& file) {
    auto text = Resources::readText(file);
    if (!text) {
        Log::warning("{}: cannot be read; deployment values left empty", file.string());
        return DeploymentConfig{};
    }
    return Parse(*text, file.string());
}

} // namespace wm
