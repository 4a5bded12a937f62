/*
 * Fetches key/value settings in two stages: a worker thread turns the HTTPS answer into an
 * Outcome, and take() books that into the fetch info and a waiting set of values. ActivateAsync()
 * then swaps the waiting set in and writes it to the store file, which the constructor reads back
 * at the next start. Lookups see the activated set alone, so a fetch changes nothing for readers
 * until activation.
 */
#include "platform/remote_config/remote_config_client.h"

#include "platform/core/log.h"
#include "platform/net/https_client.h"
#include "platform/remote_config/remote_config_payload.h"
#include "platform/runtime/worker_job.h"
#include "platform/storage/atomic_file.h"
#include "platform/tasks/scheduler.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm {

const char* toString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached when the value matches no enumerator; without a default label the compiler can point
    // out a newly added one.
    return "UnavailableOther";
}

// What the worker hands back. Kind starts as Failed, so an early return that sets just the problem
// text already counts as a failure; throttle has meaning for Throttled alone.
struct RemoteConfigClient::Outcome {
    enum class Kind { Values, Throttled, Failed, Cancelled } kind = Kind::Failed;
    Values values;
    std::chrono::seconds throttle{0};
    std::string problem;
};

struct RemoteConfigClient::Worker {
    explicit Worker(WorkerJob<Outcome>::Work work) : job(std::move(work)) {}
    WorkerJob<Outcome> job;
};

RemoteConfigClient::RemoteConfigClient(RemoteConfigOptions options) : options_(std::move(options)) {
    loadStored();
}

// Defaulted here rather than in the header because unique_ptr needs the complete Worker type to
// delete it.
RemoteConfigClient::~RemoteConfigClient() = default;

DependencyStatus RemoteConfigClient::CheckDependencies() const {
    if (options_.url.empty()) return DependencyStatus::UnavailableMissing;
    if (!HttpsClient::IsHttpsUrl(options_.url)) return DependencyStatus::UnavailableInvalid;
    return DependencyStatus::Available;
}

// The status is settled before the wait, so the answer describes the options as they were at that
// point.
Task<DependencyStatus> RemoteConfigClient::CheckAndFixDependenciesAsync(CancellationToken token) {
    auto status = CheckDependencies();
    co_await Scheduler::current().nextFrame(token);
    co_return status;
}

// Runs on the worker thread, hence static: it sees its own options and the stop token, and no
// member that the main thread may be using.
RemoteConfigClient::Outcome RemoteConfigClient::fetchOnWorker(const RemoteConfigOptions& options,
                                                              std::stop_token stop) {
    using K = Outcome::Kind;
    HttpsRequest request{options.url, options.timeout, options.maxBodyBytes, options.caFile};
    auto response = HttpsClient::Get(request, stop);
    Outcome out;
    if (response.outcome == HttpsResponse::Outcome::Cancelled) {
        out.kind = K::Cancelled;
        out.problem = "the fetch was cancelled";
        return out;
    }
    if (response.outcome != HttpsResponse::Outcome::Answered) {
        out.problem = response.error;
        return out;
    }
    if (response.status == 429) {
        out.kind = K::Throttled;
        // The server's wait is capped at 86400 seconds, one day: an answer of 100000 becomes
        // 86400, 120 stays 120, and a missing one gives defaultThrottle.
        out.throttle =
            response.retryAfterSeconds
                ? std::chrono::seconds(std::min<long>(*response.retryAfterSeconds, 86400))
                : options.defaultThrottle;
        return out;
    }
    if (response.status != 200) {
        out.problem = "the server answered " + std::to_string(response.status);
        return out;
    }
    // On a refused document Parse has put its reason into out.problem and kind is still Failed, so
    // out can be returned as it is.
    auto values = RemoteConfigPayload::Parse(response.body, out.problem);
    if (!values) return out;
    out.kind = K::Values;
    out.values = std::move(*values);
    return out;
}

Task<FetchTaskStatus> RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration,
                                                     CancellationToken token) {
    auto now = std::chrono::system_clock::now();
    // With an expiration of 3600 s, a success 600 s ago is answered without a request and one 4000
    // s ago is not. Zero forces a request, and so does a failed last fetch, however recent the
    // success before it.
    bool fresh = info_.LastFetchStatus == LastFetchStatus::Success && cacheExpiration.count() > 0 &&
                 now - info_.FetchTime < cacheExpiration;
    if (fresh) co_return FetchTaskStatus::RanToCompletion;
    if (CheckDependencies() != DependencyStatus::Available) {
        lastProblem_ = "no usable address";
        info_.LastFetchStatus = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Error;
        co_return FetchTaskStatus::Faulted;
    }
    info_.LastFetchStatus = LastFetchStatus::Pending;
    // The job gets its own copy of the options, so the worker never reads options_ across threads.
    worker_ = std::make_unique<Worker>(
        [options = options_](std::stop_token stop) { return fetchOnWorker(options, stop); });
    // The coroutine is suspended here until the worker has an outcome or the token ends the wait;
    // meanwhile Info() shows Pending. In the second case take() is not run, so lastProblem_ and
    // any values waiting for activation stay as they were.
    auto outcome = co_await worker_->job.result(token);
    if (!outcome) { // the waiter is going away; the worker stops with the client
        info_.LastFetchStatus = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Error;
        co_return FetchTaskStatus::Canceled;
    }
    co_return take(std::move(*outcome));
}

// Books a finished fetch. The Values case alone replaces fetched_, so after a failure an earlier
// set can still be activated, and FetchTime keeps the last success. The problem text is
// overwritten in every case, which clears it after a good fetch.
FetchTaskStatus RemoteConfigClient::take(Outcome outcome) {
    using K = Outcome::Kind;
    lastProblem_ = outcome.problem;
    auto now = std::chrono::system_clock::now();
    switch (outcome.kind) {
    case K::Values:
        fetched_ = std::move(outcome.values);
        info_.LastFetchStatus = LastFetchStatus::Success;
        info_.FetchTime = now;
        return FetchTaskStatus::RanToCompletion;
    case K::Throttled:
        info_.LastFetchStatus = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Throttled;
        // An absolute time: a throttle of 60 s taken at 12:00:00 ends at 12:01:00.
        info_.ThrottledEndTime = now + outcome.throttle;
        return FetchTaskStatus::Faulted;
    case K::Cancelled:
        info_.LastFetchStatus = LastFetchStatus::Failure;
        info_.LastFetchFailureReason = FetchFailureReason::Error;
        return FetchTaskStatus::Canceled;
    case K::Failed:
        break;
    }
    info_.LastFetchStatus = LastFetchStatus::Failure;
    info_.LastFetchFailureReason = FetchFailureReason::Error;
    return FetchTaskStatus::Faulted;
}

Task<bool> RemoteConfigClient::ActivateAsync() {
    if (!fetched_) co_return false;
    // Compared before the move below, which empties the fetched set. Activation replaces the whole
    // map, so a key missing from the new document disappears from the active values.
    bool changed = *fetched_ != active_;
    active_ = std::move(*fetched_);
    // Moving out leaves the optional engaged; the reset makes a second activation return false at
    // once instead of activating an emptied map.
    fetched_.reset();
    if (changed) saveActive();
    co_return changed;
}

std::vector<std::string> RemoteConfigClient::Keys(const std::string& prefix) const {
    std::vector<std::string> keys;
    // rfind with position 0 tests for a leading match: "ad_" finds "ad_delay" but not "load_ad_".
    // An empty prefix matches every key, and the map yields them sorted.
    for (auto& [key, value] : active_)
        if (key.rfind(prefix, 0) == 0) keys.push_back(key);
    return keys;
}

std::optional<std::string> RemoteConfigClient::Value(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

// ---- the activated values on disk

void RemoteConfigClient::loadStored() {
    // A store that does not exist yet, as on a first start, is normal and gets no warning.
    if (options_.store.empty() || !std::filesystem::exists(options_.store)) return;
    std::ifstream in(options_.store, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Parsing with exceptions off marks bad text as discarded, so a damaged file costs the stored
    // values and not the start.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("values") ||
        !json["values"].is_object()) {
        Log::warning("remote config: stored values in {} are unreadable; starting without them",
                     options_.store.filename().string());
        return;
    }
    for (auto& [key, value] : json["values"].items())
        if (value.is_string()) active_[key] = value.get<std::string>();
    // Restores the time but leaves LastFetchStatus at Failure, so the first FetchAsync after a
    // start is not answered from the cache age.
    if (json.contains("fetchTime") && json["fetchTime"].is_number_integer())
        info_.FetchTime =
            ConfigInfo::Time(std::chrono::seconds(json["fetchTime"].get<long long>()));
}

void RemoteConfigClient::saveActive() const {
    if (options_.store.empty()) return;
    nlohmann::json json;
    json["values"] = active_;
    // Whole seconds since the clock's epoch, the unit loadStored() reads back; fractions are cut
    // off.
    json["fetchTime"] =
        std::chrono::duration_cast<std::chrono::seconds>(info_.FetchTime.time_since_epoch())
            .count();
    std::string error;
    std::error_code ignored; // a missing folder shows up as the replace error below
    std::filesystem::create_directories(options_.store.parent_path(), ignored);
    // A failed write is logged and nothing more: the new values are already active in memory and
    // stay so for this run.
    if (!AtomicFile::replace(options_.store, json.dump(), error))
        Log::warning("remote config: activated values not stored: {}", error);
}

} // namespace wm
