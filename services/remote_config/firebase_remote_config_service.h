#pragma once
// The run's one fetch of the remote configuration: fetch, report how it went, activate the
// values and hand them to the settings, announcing a change. Everything here runs on the main
// thread; the client hands its worker's result over before any of it.

#include "core/events/event_aggregator.h"
#include "platform/remote_config/remote_config_client.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class FirebaseRemoteConfigService
    : public std::enable_shared_from_this<FirebaseRemoteConfigService> {
public:
    FirebaseRemoteConfigService(std::shared_ptr<RemoteConfigClient> client,
                                CancellationToken token);

    Task<> FetchDataAsync();
    Task<> FetchComplete(FetchTaskStatus fetchTask);

    // The activated values of the run's client (none before it is initialised).
    static std::vector<std::string> GetKeys();
    template <class T>
    static std::optional<T> GetValue(const std::string& key);
    static std::optional<std::string> GetText(const std::string& key);
    static void SetDefaultInstance(std::weak_ptr<FirebaseRemoteConfigService> service);

private:
    void logFetchOutcome(FetchTaskStatus fetchTask) const;
    Task<> applyFetched();
    void logUnknownKeys() const;

    Events::EventAggregator& _eventAggregator;
    std::shared_ptr<RemoteConfigClient> _client;
    CancellationToken _token;
};

template <>
std::optional<bool> FirebaseRemoteConfigService::GetValue<bool>(const std::string& key);
template <>
std::optional<std::int32_t>
FirebaseRemoteConfigService::GetValue<std::int32_t>(const std::string& key);

} // namespace wm
