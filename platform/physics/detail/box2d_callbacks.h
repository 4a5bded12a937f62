#pragma once
// What Box2D calls back from inside its step: contact begin/end (written into the ledger, never
// passed on), the layer filter (reads the layers cached on the colliders) and the goodbyes of
// joints and fixtures that Box2D destroyed together with their body. Platform-internal.

#include "platform/physics/detail/box2d_types.h"

#include <box2d/box2d.h>

namespace wm {

class ContactLedger;

namespace detail {

class Box2DCallbacks : public b2ContactListener,
                       public b2ContactFilter,
                       public b2DestructionListener {
public:
    explicit Box2DCallbacks(ContactLedger& ledger) : ledger_(ledger) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    ContactLedger& ledger_;
};

} // namespace detail
} // namespace wm
