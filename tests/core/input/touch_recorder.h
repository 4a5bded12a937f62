/*
 * Subscribes to the inspector's three static events and flattens each TouchInfo it is handed into
 * a value, appended to one list in order of arrival. Tests then read that list directly, as a
 * count, as a summary string or as the latest record of a given name. The subscriptions last
 * exactly as long as the recorder, so it must be created before the touches a test wants to see.
 */
#pragma once
// Records what the touch inspector raises, in order, with a copy of the record as it was.

#include "core/input/touch_inspector.h"

#include <string>
#include <vector>

namespace wm::test {

class TouchRecorder {
public:
    struct Event {
        std::string name; // "touch", "moving", "swipe"
        TouchPhase phase;
        bool isSwipe;
        DirectionEnum direction;
        int fingerId;
        std::vector<InstanceId> start, end;
        float totalDistance;
        int directionChanges;
    };

    TouchRecorder() {
        touch_ = TouchInspector::OnTouch.subscribe([this](TouchInfo& t) { add("touch", t); });
        moving_ =
            TouchInspector::OnSwipeMoving.subscribe([this](TouchInfo& t) { add("moving", t); });
        swipe_ = TouchInspector::OnSwipe.subscribe([this](TouchInfo& t) { add("swipe", t); });
    }
    ~TouchRecorder() {
        TouchInspector::OnTouch.unsubscribe(touch_);
        TouchInspector::OnSwipeMoving.unsubscribe(moving_);
        TouchInspector::OnSwipe.unsubscribe(swipe_);
    }
    // The handlers capture this. A copy would hold the same subscription ids and unsubscribe them
    // a second time, while the handlers went on writing to the first object.
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    std::vector<Event> events;

    int count(const std::string& name) const {
        int n = 0;
        for (auto& e : events)
            n += e.name == name;
        return n;
    }
    // "touch:Began swipe touch:Ended" style summary.
    std::string sequence() const {
        std::string s;
        for (auto& e : events) {
            if (!s.empty()) s += " ";
            s += e.name;
            if (e.name == "touch")
                s += e.phase == TouchPhase::Began   ? ":Began"
                     : e.phase == TouchPhase::Ended ? ":Ended"
                                                    : ":Other";
        }
        return s;
    }
    const Event& last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return *it;
        // When nothing of that name was recorded the caller still gets a valid reference; its
        // empty name tells it from a real record.
        static Event none{};
        return none;
    }

private:
    void add(const std::string& name, const TouchInfo& t) {
        // The values follow the order of Event's members, as aggregate initialisation needs.
        // TotalDistance() is evaluated now, so later movement of the touch does not change the
        // record.
        events.push_back({name, t.Phase, t.IsSwipe, t.Direction, t.FingerId, t.StartInstancesIds,
                          t.EndInstancesIds, t.TotalDistance(), t.DirectionChangeCount});
    }
    int touch_ = 0, moving_ = 0, swipe_ = 0;
};

} // namespace wm::test
