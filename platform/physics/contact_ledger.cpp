#include "platform/physics/contact_ledger.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

// Needs collider to be set, which deliverTo does for collision events only.
GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}
Transform& Collision2D::transform() const {
    return collider->transform();
}

// Ordering by address gives (a, b) and (b, a) the same key.
ContactLedger::Key ContactLedger::keyOf(const Collider2D& a, const Collider2D& b) {
    return &a < &b ? Key{&a, &b} : Key{&b, &a};
}

std::pmr::memory_resource* ContactLedger::pairMemory() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    return std::pmr::new_delete_resource();
#endif
#endif
    return &pool_;
}

void ContactLedger::begin(Collider2D& a, Collider2D& b, bool trigger, Touch touch) {
    auto& p = pairs_[keyOf(a, b)];
    if (p.count++ > 0) return;
    p.a = a.weak_from_this();
    p.b = b.weak_from_this();
    p.colliderA = &a;
    p.colliderB = &b;
    p.trigger = trigger;
    p.fresh = true;
    queue_.push_back(
        {trigger ? Kind::TriggerEnter : Kind::CollisionEnter, p.a, p.b, std::move(touch)});
}

void ContactLedger::end(Collider2D& a, Collider2D& b, bool trigger) {
    auto it = pairs_.find(keyOf(a, b));
    if (it == pairs_.end() || --it->second.count > 0) return;
    queue_.push_back({it->second.trigger ? Kind::TriggerExit : Kind::CollisionExit,
                      a.weak_from_this(),
                      b.weak_from_this(),
                      {}});
    if (it->second.pendingStays == 0) {
        pairs_.erase(it);
        return;
    }
    // A stay written down before it ended is still delivered, from the pair kept aside.
    auto node = pairs_.extract(it);
    node.mapped().ended = true;
    ended_.push_back(std::move(node));
}

void ContactLedger::afterStep() {
    for (auto& [key, p] : pairs_) {
        if (p.trigger && !p.fresh) {
            queue_.push_back({Kind::TriggerStay, {}, {}, {}, &p});
            ++p.pendingStays;
        }
        p.fresh = false;
    }
}

void ContactLedger::deliver() {
    std::vector<Event> events;
    events.swap(queue_);
    queue_.swap(spare_);
    for (auto& e : events)
        deliverOne(e);
    events.clear();
    if (spare_.capacity() < events.capacity()) spare_.swap(events);
    std::erase_if(ended_, [](Pairs::node_type& n) { return n.mapped().pendingStays == 0; });
}

void ContactLedger::clear() {
    queue_.clear();
    spare_.clear();
    pairs_.clear();
    ended_.clear();
}

namespace {

// Whether a contact of this collider may reach a component that hears `hook`: its object's or
// its body's object's, as deliverTo goes.
bool mayBeHeard(const Collider2D& c, std::uint16_t hook) {
    if (c.gameObject().mayHear(hook)) return true;
    const Rigidbody2D* body = c.attachedRigidbody();
    return body && !body->isDestroyed() && body->gameObject().mayHear(hook);
}

} // namespace

void ContactLedger::deliverStay(Pair& p) {
    // A pair still touching has both colliders alive and attached (a collider ends its pairs
    // before it is disabled or destroyed), so they can be asked without locking them; a stay
    // nobody can hear changes nothing and is passed over.
    if (p.ended || mayBeHeard(*p.colliderA, kHookTriggerStay) ||
        mayBeHeard(*p.colliderB, kHookTriggerStay)) {
        auto a = std::static_pointer_cast<Collider2D>(p.a.lock());
        auto b = std::static_pointer_cast<Collider2D>(p.b.lock());
        if (a && b) {
            deliverTo(Kind::TriggerStay, *a, *b, {}, false);
            deliverTo(Kind::TriggerStay, *b, *a, {}, true);
        }
    }
    --p.pendingStays; // after the call-backs: one of them may end the pair meanwhile
}

void ContactLedger::deliverOne(const Event& e) {
    if (e.stay) return deliverStay(*e.stay);
    // Either side may have been freed since; a destroyed but held one is still passed along.
    auto a = std::static_pointer_cast<Collider2D>(e.a.lock());
    auto b = std::static_pointer_cast<Collider2D>(e.b.lock());
    if (!a || !b) return;
    deliverTo(e.kind, *a, *b, e.touch, false);
    deliverTo(e.kind, *b, *a, e.touch, true);
}

namespace {

std::uint16_t hookOf(ContactLedger::Kind kind) {
    switch (kind) {
    case ContactLedger::Kind::TriggerEnter:
        return kHookTriggerEnter;
    case ContactLedger::Kind::TriggerStay:
        return kHookTriggerStay;
    case ContactLedger::Kind::TriggerExit:
        return kHookTriggerExit;
    case ContactLedger::Kind::CollisionEnter:
        return kHookCollisionEnter;
    case ContactLedger::Kind::CollisionExit:
        return kHookCollisionExit;
    }
    return kAllHooks;
}

} // namespace

void ContactLedger::deliverTo(Kind kind, Collider2D& receiver, Collider2D& other,
                              const Touch& touch, bool flip) {
    std::uint16_t hook = hookOf(kind);
    Collision2D collision;
    bool described = false;
    // Filled in before the first call-back, as it was when the contact was handed over.
    auto reach = [&](GameObject& target) {
        if (!target.mayHear(hook)) return;
        if (!described && (kind == Kind::CollisionEnter || kind == Kind::CollisionExit)) {
            collision.collider = &other;
            collision.otherCollider = &receiver;
            collision.rigidbody = other.attachedRigidbody();
            collision.otherRigidbody = receiver.attachedRigidbody();
            collision.relativeVelocity = flip ? -touch.relativeVelocity : touch.relativeVelocity;
            collision.contacts = touch.points;
            if (flip)
                for (auto& c : collision.contacts)
                    c.normal = -c.normal;
        }
        described = true;
        callComponents(kind, target, other, collision);
    };
    GameObject& own = receiver.gameObject();
    reach(own);
    // A body's object hears the contacts of colliders on its children too.
    if (auto* body = receiver.attachedRigidbody(); body && !body->isDestroyed())
        if (GameObject& bodyObject = body->gameObject(); &bodyObject != &own) reach(bodyObject);
}

void ContactLedger::callComponents(Kind kind, GameObject& target, Collider2D& other,
                                   Collision2D& collision) {
    std::uint16_t hook = hookOf(kind);
    std::size_t from = held_.size();
    held_.insert(held_.end(), target.components().begin(), target.components().end());
    std::size_t to = held_.size();
    struct Release {
        std::vector<std::shared_ptr<Component>>& held;
        std::size_t from;
        ~Release() { held.resize(from); }
    } release{held_, from};
    for (std::size_t i = from; i < to; ++i) {
        Component* comp = held_[i].get(); // held_ may grow under the call; the component stays
        if (!(comp->hooks() & hook) || !comp->isActiveAndEnabled()) continue;
        try {
            switch (kind) {
            case Kind::TriggerEnter:
                comp->OnTriggerEnter2D(other);
                break;
            case Kind::TriggerStay:
                comp->OnTriggerStay2D(other);
                break;
            case Kind::TriggerExit:
                comp->OnTriggerExit2D(other);
                break;
            case Kind::CollisionEnter:
                comp->OnCollisionEnter2D(collision);
                break;
            case Kind::CollisionExit:
                comp->OnCollisionExit2D(collision);
                break;
            }
        } catch (const std::exception& ex) {
            Log::error("contact call-back of '{}' ({}) failed: {}", target.name(), comp->typeName(),
                       ex.what());
        }
    }
}

} // namespace wm
