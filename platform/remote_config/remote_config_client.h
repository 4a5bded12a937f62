#pragma once
// The remote configuration client: fetches the configuration document over HTTPS on a worker
// thread, keeps the fetched values apart until they are activated, and stores the activated
// ones so that a start without network still has them. Results always continue on the main
// thread. Without a configured address its dependencies are reported missing and it fetches
// nothing.

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace wm {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* toString(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    using Time = std::chrono::system_clock::time_point;
    LastFetchStatus LastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    Time ThrottledEndTime{};
    Time FetchTime{}; // of the last successful fetch
};

// How a fetch task ended.
enum class FetchTaskStatus { RanToCompletion, Faulted, Canceled };

struct RemoteConfigOptions {
    std::string url; // empty: no service in this deployment
    std::chrono::milliseconds timeout{10000};
    std::size_t maxBodyBytes = 256 * 1024;
    std::string caFile;          // tests trust their own authority
    std::filesystem::path store; // the activated values; empty keeps them in memory only
    std::chrono::seconds defaultThrottle{60}; // when a throttling server names no time
};

// Shared (make it with std::make_shared): a fetch in flight keeps its client alive.
class RemoteConfigClient : public std::enable_shared_from_this<RemoteConfigClient> {
public:
    using Values = std::map<std::string, std::string>;

    explicit RemoteConfigClient(RemoteConfigOptions options);
    ~RemoteConfigClient();
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    // Completes on a later frame, on the main thread.
    Task<DependencyStatus> CheckAndFixDependenciesAsync(CancellationToken token = {});
    DependencyStatus CheckDependencies() const;

    // Asks the server unless the last successful fetch is younger than `cacheExpiration`.
    Task<FetchTaskStatus> FetchAsync(std::chrono::seconds cacheExpiration,
                                     CancellationToken token = {});
    // Makes the fetched values the active ones; false when there was nothing new to activate.
    Task<bool> ActivateAsync();

    const ConfigInfo& Info() const { return info_; }
    std::vector<std::string> Keys(const std::string& prefix = {}) const;
    std::optional<std::string> Value(const std::string& key) const;

    // The last problem a fetch met, for the log ("the server answered 500").
    const std::string& LastProblem() const { return lastProblem_; }

private:
    struct Outcome;
    static Outcome fetchOnWorker(const RemoteConfigOptions& options, std::stop_token stop);
    FetchTaskStatus take(Outcome outcome);
    void loadStored();
    void saveActive() const;

    RemoteConfigOptions options_;
    ConfigInfo info_;
    std::optional<Values> fetched_; // waiting for activation
    Values active_;
    std::string lastProblem_;
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace wm
