#pragma once
// Contacts as data. Box2D reports touches from inside its step; the ledger only writes them down
// and counts them per collider pair (a collider may have several pieces). After the step it
// adds a "stay" for every trigger pair that was already touching, and the physics world hands
// the events to the colliders' objects in afterFixedStep, in the order they happened.

#include "platform/physics/collision2d.h"

#include <cstddef>
#include <map>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

namespace wm {

class Component;
class GameObject;

class ContactLedger {
public:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

    struct Touch { // seen from collider a
        std::vector<ContactPoint2D> points;
        Vec2 relativeVelocity; // b minus a
    };

    void begin(Collider2D& a, Collider2D& b, bool trigger, Touch touch);
    void end(Collider2D& a, Collider2D& b, bool trigger);
    // After each step: stays for trigger pairs that touched before it.
    void afterStep();
    // Calls the components; events raised meanwhile wait for the next delivery.
    void deliver();
    void clear();

    std::size_t touchingPairs() const { return pairs_.size(); }
    std::size_t queuedEvents() const { return queue_.size(); }

private:
    using Key = std::pair<const Collider2D*, const Collider2D*>;
    struct Pair {
        std::weak_ptr<Component> a, b;
        int count = 0;
        bool trigger = false;
        bool fresh = true; // began in the current step
    };
    struct Event {
        Kind kind;
        std::weak_ptr<Component> a, b;
        Touch touch;
    };

    static Key keyOf(const Collider2D& a, const Collider2D& b);
    void deliverOne(const Event& e);
    void deliverTo(Kind kind, Collider2D& receiver, Collider2D& other, const Touch& touch,
                   bool flip);
    void callComponents(Kind kind, GameObject& target, Collider2D& other, Collision2D& collision);

    // The pairs sit together in a pool of their own: afterStep walks all of them every step.
    std::pmr::unsynchronized_pool_resource pool_;
    std::pmr::map<Key, Pair> pairs_{&pool_};
    std::vector<Event> queue_;
    std::vector<Event> spare_; // the last delivery's list, kept for its capacity
    // The components being called, a copy so call-backs may add or destroy some; nested calls
    // stack theirs on top.
    std::vector<std::shared_ptr<Component>> held_;
};

} // namespace wm
