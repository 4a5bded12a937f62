#pragma once
// Copies a component's settings (its registered fields) onto another object.

#include "platform/objects/game_object.h"
#include "platform/scene/component_registry.h"

namespace wm {

class ComponentHelper {
public:
    // `comp` with every registered field copied from `other`; null when the types differ.
    template <class T>
    static T* GetCopyOf(T* comp, const Component& other) {
        if (!comp || !ComponentRegistry::instance().copyFields(*comp, other)) return nullptr;
        return comp;
    }

    // A new component of toAdd's type on `object`, with toAdd's settings.
    // Null on a destroyed object, which takes no components.
    template <class T>
    static T* AddComponent(GameObject& object, const T& toAdd) {
        return dynamic_cast<T*>(ComponentRegistry::instance().attachCopyOf(object, toAdd));
    }
};

} // namespace wm
