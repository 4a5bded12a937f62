#pragma once
// Showing and hiding an object's drawing without deactivating it: its components keep running,
// its colliders keep answering touches.

namespace wm {

class Transform;

class TransformHelpers {
public:
    // Switches every renderer of the object on or off; with includeChilds, every renderer below
    // it as well, inactive objects included.
    static void SetEnabled(Transform& transform, bool enabled, bool includeChilds = true);
};

} // namespace wm
