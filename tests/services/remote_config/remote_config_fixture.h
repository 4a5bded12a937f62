#pragma once
// A run of the game whose remote configuration lives on a real HTTPS server on 127.0.0.1,
// signed by the test authority the client is told to trust.

#include "core/settings/deployment_config.h"
#include "core/settings/settings_fixture.h"
#include "harness/loopback_https_server.h"
#include "harness/test_certificates.h"
#include "services/remote_config/firebase_service.h"

#include <chrono>
#include <thread>

namespace wm::test {

class RemoteConfigFixture : public SettingsFixture {
protected:
    RemoteConfigFixture() {
        pointAt(server.url());
        FirebaseService::AdjustClientOptions = [](RemoteConfigOptions& o) {
            o.caFile = TestCertificates::Get().authority.string();
        };
    }

    void pointAt(const std::string& url, int timeoutMs = 3000) {
        DeploymentConfig config = DeploymentConfig::Current();
        config.RemoteConfigUrl = url;
        config.RemoteConfigTimeoutMs = timeoutMs;
        DeploymentConfig::SetCurrent(config);
    }

    // A start of the program whose first scene holds the stored preferences and the service.
    FirebaseService* startWithService() {
        startRun();
        serviceObject_ = GameObject::create("Firebase");
        auto* service = serviceObject_->addComponent<FirebaseService>();
        step();
        return service;
    }

    // Frames go on until the fetch has told how it ended (or the wall-clock limit passes);
    // returns the longest frame seen, in milliseconds.
    double runUntilFetchEnds(std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
        using Clock = std::chrono::steady_clock;
        auto end = Clock::now() + limit;
        double longest = 0;
        while (!fetchEnded() && Clock::now() < end) {
            auto start = Clock::now();
            step();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        step(); // what the ending publishes
        return longest;
    }
    bool fetchEnded() const {
        for (const char* text :
             {"Remote config: Remote data loaded and ready", "Remote config: Fetch throttled until",
              "Remote config: Fetch failed for unknown reason",
              "Remote config: Latest Fetch call still pending.",
              "Could not resolve all Firebase dependencies"})
            if (log.countContaining(text) > 0) return true;
        return false;
    }

    LoopbackHttpsServer server;

private:
    std::shared_ptr<GameObject> serviceObject_;
};

} // namespace wm::test
