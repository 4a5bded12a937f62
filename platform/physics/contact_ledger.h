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
        Collider2D* colliderA = nullptr; // valid while the pair touches
        Collider2D* colliderB = nullptr;
        int count = 0;
        int pendingStays = 0; // stays written down and not delivered yet
        bool trigger = false;
        bool fresh = true;  // began in the current step
        bool ended = false; // no longer touching, kept aside for its pending stays
    };
    struct Event {
        Kind kind;
        std::weak_ptr<Component> a, b;
        Touch touch;
        Pair* stay = nullptr; // a stay names its pair instead
    };
    using Pairs = std::pmr::map<Key, Pair>;

    static Key keyOf(const Collider2D& a, const Collider2D& b);
    std::pmr::memory_resource* pairMemory();
    void deliverOne(const Event& e);
    void deliverStay(Pair& p);
    void deliverTo(Kind kind, Collider2D& receiver, Collider2D& other, const Touch& touch,
                   bool flip);
    void callComponents(Kind kind, GameObject& target, Collider2D& other, Collision2D& collision);

    // The pairs sit together in a pool of their own: afterStep walks all of them every step.
    // Under AddressSanitizer each is allocated apart, so a pair read after it was freed shows.
    std::pmr::unsynchronized_pool_resource pool_;
    Pairs pairs_{pairMemory()};
    std::vector<Pairs::node_type> ended_; // ended pairs whose stays are still queued
    std::vector<Event> queue_;
    std::vector<Event> spare_; // the last delivery's list, kept for its capacity
    // The components being called, a copy so call-backs may add or destroy some; nested calls
    // stack theirs on top.
    std::vector<std::shared_ptr<Component>> held_;
};

} // namespace wm
