#pragma once
// OnBecameVisible / OnBecameInvisible: renderers whose visibility changed are noted during the
// frame and every component of their object hears about it afterwards, once drawing is done, so
// a call-back may change anything.

#include <memory>
#include <vector>

namespace wm {

class Component;
class Renderer;

class VisibilityTracker {
public:
    void update(Renderer& renderer, bool visible);
    // The renderer stops taking part (disabled, deactivated, destroyed).
    void forget(Renderer& renderer);
    void dispatch();

private:
    struct Change {
        std::weak_ptr<Component> renderer;
        bool visible;
    };
    std::vector<Change> pending_;
};

} // namespace wm
