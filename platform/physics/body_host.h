#pragma once
// A component that lends a body of its own making to the colliders of its object and children
// (the soft body lends its central point), as a Rigidbody2D on the object would.

namespace wm {

class Rigidbody2D;

class BodyHost {
public:
    virtual ~BodyHost() = default;
    // Null while the body does not exist yet.
    virtual Rigidbody2D* hostedBody() const = 0;
};

} // namespace wm
