#pragma once
// Fills GlobalSettings from the stored preferences once per run (the first scene that holds
// this component), counts the program's starts, announces the loaded settings, and stores the
// settings again whenever a change is announced.

#include "core/events/event_aggregator.h"
#include "core/events/subscriber.h"
#include "platform/objects/component.h"

namespace wm {

class UserPreferences : public Component,
                        public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    static constexpr std::int32_t kRunCountCap = 50;

    // The start-up load, then the announcement; runs once per run of the program.
    void SetActivityOnAppStart();
    // The start-up load alone. A scene that holds this component runs it before any of its
    // objects wake, so every switch stored off is off from their first call on, whatever the
    // order of the objects; the announcement follows when this component starts.
    void LoadStoredSettings();
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

    static bool IsInitialized() { return _isInitialized; }
    // As at program start: the next UserPreferences to start loads again (tests).
    static void ResetInitialized() {
        _isInitialized = false;
        _announcePending = false;
    }

protected:
    void Start() override;

private:
    void LoadFirstRun();
    void StoreVersion();
    void CountStart();
    void LoadSwitches();
    void LoadVoiceover();
    void LoadLanguage();
    void StoreSwitchesAndLanguage();

    Events::EventAggregator* _eventAggregator = nullptr;
    static inline bool _isInitialized = false;
    static inline bool _announcePending = false;
};

} // namespace wm
