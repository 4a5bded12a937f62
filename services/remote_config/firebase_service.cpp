/*
 * Brings the service up in a chain: Awake claims the static instance, Start builds the client, the
 * dependency check runs as a task, and only an Available result leads on to initialise, which
 * creates the configuration service and starts its fetch. The component can go away during either
 * wait, so the code after each checks that first. The tracking methods are static and use none of
 * this state.
 */
#include "services/remote_config/firebase_service.h"

#include "core/helpers/semaphore_service.h"
#include "core/settings/deployment_config.h"
#include "platform/core/log.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/component_registry.h"
#include "platform/storage/preferences.h"
#include "services/remote_config/firebase_remote_config_service.h"

namespace wm {

FirebaseService* FirebaseService::Instance() {
    return instance.alive() ? instance.get() : nullptr;
}

bool FirebaseService::isInstance() const {
    return instance.get() == this && !isDestroyed();
}

// Nothing is recorded or sent; the line only lets a reader of the log see the call.
void FirebaseService::TrackEvent(GACategories category, const std::string& action,
                                 std::optional<std::int64_t>, const std::string&) {
    // Indexed by the category's value, so the order must follow the enum. The mask keeps the index
    // within the four entries: 5 would read as 1, Game.
    static constexpr const char* kNames[] = {"System", "Game", "Timing", "Exception"};
    Log::info("tracked event {}/{} (recorded nowhere)", kNames[int(category) & 3], action);
}
void FirebaseService::TrackScreen(const std::string&) {}
void FirebaseService::TrackError(const std::string&, const std::string&) {}
void FirebaseService::SetUserProperties() {}

RemoteConfigOptions FirebaseService::ClientOptions() {
    const auto& deployment = DeploymentConfig::Current();
    RemoteConfigOptions options;
    options.url = deployment.RemoteConfigUrl;
    options.timeout = std::chrono::milliseconds(deployment.RemoteConfigTimeoutMs);
    if (auto folder = Preferences::folder(); !folder.empty())
        options.store = folder / "remote_config.json";
    // Runs last, so an adjustment can replace every value set above.
    if (AdjustClientOptions) AdjustClientOptions(options);
    return options;
}

void FirebaseService::Awake() {
    if (Instance()) {
        GameObject::destroy(&gameObject());
        return;
    }
    instance = Ref<FirebaseService>(this);
    GameObject::dontDestroyOnLoad(&gameObject());
}

void FirebaseService::Start() {
    // A duplicate never stored itself in instance, so it stops here without building a second
    // client.
    if (!isInstance()) return;
    _client = std::make_shared<RemoteConfigClient>(ClientOptions());
    checkDependencies().Forget();
}

Task<> FirebaseService::checkDependencies() {
    auto status = co_await _client->CheckAndFixDependenciesAsync(destroyCancellationToken());
    if (isDestroyed()) co_return;
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Log::error("Could not resolve all Firebase dependencies: {}", toString(status));
        co_return;
    }
    // The queue may run the lambda later; a weak pointer neither keeps the component alive until
    // then nor leaves a dangling this.
    std::weak_ptr<Component> weak = weak_from_this();
    SemaphoreService::ExecuteAsync([weak] {
        auto self = weak.lock();
        if (self && !self->isDestroyed()) static_cast<FirebaseService&>(*self).initialise();
    }).Forget();
}

void FirebaseService::initialise() {
    _firebaseInitialized = true;
    _remoteConfig =
        std::make_shared<FirebaseRemoteConfigService>(_client, destroyCancellationToken());
    FirebaseRemoteConfigService::SetDefaultInstance(_remoteConfig);
    _remoteConfig->FetchDataAsync().Forget();
    Log::info("Firebase initialized");
}

WM_REGISTER_COMPONENT_NO_FIELDS(FirebaseService)

WM_PROCESS_STATE_RESET(FirebaseService, [] { FirebaseService::AdjustClientOptions = {}; })

} // namespace wm
