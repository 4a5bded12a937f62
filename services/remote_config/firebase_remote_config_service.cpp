/*
 * Fetches remote settings, activates them and passes their text to GlobalSettings, publishing a
 * change event only when that call returns true. FetchDataAsync awaits the client, then
 * FetchComplete logs the outcome and continues to applyFetched only on success. The static lookups
 * bypass the service object and read the client of the most recently constructed service through a
 * weak pointer, so they return empty results once that client is gone.
 */
#include "services/remote_config/firebase_remote_config_service.h"

#include "core/settings/access_keys.h"
#include "core/settings/global_settings.h"
#include "core/settings/save_to_user_pref.h"
#include "platform/core/log.h"

#include <fmt/chrono.h>

namespace wm {
namespace {

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other source files.
std::weak_ptr<FirebaseRemoteConfigService>& defaultInstance() {
    static std::weak_ptr<FirebaseRemoteConfigService> service;
    return service;
}
std::weak_ptr<RemoteConfigClient>& defaultClient() {
    static std::weak_ptr<RemoteConfigClient> client;
    return client;
}

std::string timeText(ConfigInfo::Time t) {
    // Flooring to whole seconds keeps fractions out of the %S field: 12:00:05.9 prints as
    // 12:00:05.
    return fmt::format("{:%Y-%m-%d %H:%M:%S} UTC", std::chrono::floor<std::chrono::seconds>(t));
}

constexpr std::size_t kUnknownKeysLogged = 5;

} // namespace

FirebaseRemoteConfigService::FirebaseRemoteConfigService(std::shared_ptr<RemoteConfigClient> client,
                                                         CancellationToken token)
    : _eventAggregator(Events::EventAggregator::Instance()), _client(std::move(client)),
      _token(std::move(token)) {
    // Each new service replaces the client behind the static lookups. Only a weak pointer is
    // stored, so this does not extend the client's life.
    defaultClient() = _client;
}

void FirebaseRemoteConfigService::SetDefaultInstance(
    std::weak_ptr<FirebaseRemoteConfigService> service) {
    defaultInstance() = std::move(service);
}

Task<> FirebaseRemoteConfigService::FetchDataAsync() {
    Log::info("Remote config: Fetching data...");
    auto status = co_await _client->FetchAsync(std::chrono::seconds(0), _token);
    co_await FetchComplete(status);
}

Task<> FirebaseRemoteConfigService::FetchComplete(FetchTaskStatus fetchTask) {
    logFetchOutcome(fetchTask);
    const ConfigInfo& info = _client->Info();
    // The task status passed in is only logged. The client's own last status decides what happens,
    // so a task that ran to completion does not by itself cause values to be applied.
    switch (info.LastFetchStatus) {
    case LastFetchStatus::Success:
        co_await applyFetched();
        break;
    case LastFetchStatus::Failure:
        if (info.LastFetchFailureReason == FetchFailureReason::Throttled)
            Log::info("Remote config: Fetch throttled until {}", timeText(info.ThrottledEndTime));
        else
            Log::info("Remote config: Fetch failed for unknown reason");
        break;
    case LastFetchStatus::Pending:
        Log::info("Remote config: Latest Fetch call still pending.");
        break;
    }
}

void FirebaseRemoteConfigService::logFetchOutcome(FetchTaskStatus fetchTask) const {
    switch (fetchTask) {
    case FetchTaskStatus::Canceled:
        Log::info("Remote config: Fetch canceled.");
        break;
    case FetchTaskStatus::Faulted:
        Log::info("Remote config: Fetch encountered an error.");
        // What went wrong, once; the fixed lines around it do not say.
        if (!_client->LastProblem().empty())
            Log::warning("Remote config: {}", _client->LastProblem());
        break;
    case FetchTaskStatus::RanToCompletion:
        Log::info("Remote config: Fetch completed successfully!");
        break;
    }
}

Task<> FirebaseRemoteConfigService::applyFetched() {
    // Activation comes before the keys and values are read. A false result is logged but does not
    // stop the values from being passed on.
    bool activated = co_await _client->ActivateAsync();
    Log::info("Remote config: Remote data loaded and ready (last fetch time {}) Result: {}.",
              timeText(_client->Info().FetchTime), activated ? "True" : "False");
    logUnknownKeys();
    std::map<std::string, std::string> values;
    // A key without a value is left out of the map rather than stored as empty text.
    for (auto& key : _client->Keys())
        if (auto text = _client->Value(key)) values[key] = *text;
    if (GlobalSettings::SetRemoteConfigValues(values))
        _eventAggregator.PublishEvent(Events::GlobalSettingsChanged(false));
}

void FirebaseRemoteConfigService::logUnknownKeys() const {
    std::vector<std::string> unknown;
    // Each name is cut to 40 characters to bound the log line; shorter names pass through whole.
    for (auto& key : _client->Keys())
        if (!SaveToUserPref::Find(key)) unknown.push_back(key.substr(0, 40));
    if (unknown.empty()) return;
    std::string listed;
    for (std::size_t i = 0; i < unknown.size() && i < kUnknownKeysLogged; ++i)
        listed += (i ? ", " : "") + unknown[i];
    // With seven unknown keys, five are listed and the line ends in "and 2 more"; with exactly
    // five there is no suffix.
    if (unknown.size() > kUnknownKeysLogged)
        listed += fmt::format(" and {} more", unknown.size() - kUnknownKeysLogged);
    Log::info("Remote config: unknown keys ignored: {}", listed);
}

std::vector<std::string> FirebaseRemoteConfigService::GetKeys() {
    auto client = defaultClient().lock();
    return client ? client->Keys("") : std::vector<std::string>{};
}

// An empty result can mean that no client is alive or that the client has no value for the key.
std::optional<std::string> FirebaseRemoteConfigService::GetText(const std::string& key) {
    auto client = defaultClient().lock();
    return client ? client->Value(key) : std::nullopt;
}

template <>
std::optional<bool> FirebaseRemoteConfigService::GetValue<bool>(const std::string& key) {
    // Absent text skips parsing, and ParseBool can also yield an empty result, so callers cannot
    // tell a missing key from unusable text.
    auto text = GetText(key);
    return text ? AccessKeys::ParseBool(*text) : std::nullopt;
}

template <>
std::optional<std::int32_t>
FirebaseRemoteConfigService::GetValue<std::int32_t>(const std::string& key) {
    auto text = GetText(key);
    return text ? AccessKeys::ParseInt(*text) : std::nullopt;
}

} // namespace wm
