#include "platform/physics/contact_ledger.h"

#include "platform/core/log.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace wm {

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}
Transform& Collision2D::transform() const {
    return collider->transform();
}

ContactLedger::Key ContactLedger::keyOf(const Collider2D& a, const Collider2D& b) {
    return &a < &b ? Key{&a, &b} : Key{&b, &a};
}

void ContactLedger::begin(Collider2D& a, Collider2D& b, bool trigger, Touch touch) {
    auto& p = pairs_[keyOf(a, b)];
    if (p.count++ > 0) return;
    p.a = a.weak_from_this();
    p.b = b.weak_from_this();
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
    pairs_.erase(it);
}

void ContactLedger::afterStep() {
    for (auto& [key, p] : pairs_) {
        if (p.trigger && !p.fresh) queue_.push_back({Kind::TriggerStay, p.a, p.b, {}});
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
}

void ContactLedger::clear() {
    pairs_.clear();
    queue_.clear();
}

void ContactLedger::deliverOne(const Event& e) {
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
