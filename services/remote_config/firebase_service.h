#pragma once
// Starts the remote configuration client once per run (the first instance survives scene
// loads, later copies remove themselves) and offers event tracking that records nothing. The
// start-up checks the client's dependencies and, when they are there, initialises through the
// one-at-a-time start-up queue and starts the one fetch of the run.

#include "platform/objects/component.h"
#include "platform/remote_config/remote_config_client.h"
#include "platform/tasks/task.h"
#include "services/remote_config/ga_categories.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wm {

class FirebaseRemoteConfigService;

class FirebaseService : public Component {
public:
    // The result of the dependency check; unavailable until it has run.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

    static FirebaseService* Instance();
    bool FirebaseInitialized() const { return _firebaseInitialized; }
    const std::shared_ptr<FirebaseRemoteConfigService>& RemoteConfig() const {
        return _remoteConfig;
    }

    // Accept their arguments and record nothing.
    static void TrackEvent(GACategories category, const std::string& action,
                           std::optional<std::int64_t> value = std::nullopt,
                           const std::string& label = {});
    static void TrackScreen(const std::string& screenName);
    static void TrackError(const std::string& source, const std::string& message);
    static void SetUserProperties();

    // The client's settings come from the deployment configuration; a test may adjust them
    // (to trust its own authority) before the service starts.
    static inline std::function<void(RemoteConfigOptions&)> AdjustClientOptions;
    static RemoteConfigOptions ClientOptions();

protected:
    void Awake() override;
    void Start() override;

private:
    bool isInstance() const;
    Task<> checkDependencies();
    void initialise();

    bool _firebaseInitialized = false;
    std::shared_ptr<RemoteConfigClient> _client;
    std::shared_ptr<FirebaseRemoteConfigService> _remoteConfig;
    static inline Ref<FirebaseService> instance;
};

} // namespace wm
