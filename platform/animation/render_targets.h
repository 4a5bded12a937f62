#pragma once
// How animations and tweens reach a renderer's colour and sprite. The sprite and mesh renderers
// are registered in render_target_registrations.cpp; another renderer type registers its
// accessors once, from a static initialiser:
//
//   static const bool registered = [] {
//       RenderTargets::addColor<MyRenderer>(
//           [](MyRenderer& r) { return r.color; },
//           [](MyRenderer& r, Color c) { r.color = c; });
//       RenderTargets::addSprite<MyRenderer, Sprite>(
//           [](const std::string& name) -> std::optional<Sprite> { ... }, // nothing if unknown
//           [](MyRenderer& r) { return r.sprite; },
//           [](MyRenderer& r, const Sprite& s) { r.sprite = s; });
//       return true;
//   }();
//
// A sprite resolver must answer "nothing" for a name it does not know (no placeholder), so
// animation data naming a missing sprite can be reported and skipped.

#include "platform/core/math.h"
#include "platform/objects/component.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

class GameObject;

class RenderTargets {
public:
    struct ColorAccess {
        std::function<bool(Component&)> accepts;
        std::function<Color(Component&)> get;
        std::function<void(Component&, Color)> set;
    };
    struct SpriteAccess {
        std::function<bool(Component&)> accepts;
        std::function<std::optional<std::any>(const std::string&)> resolve;
        std::function<std::any(Component&)> get;
        std::function<void(Component&, const std::any&)> set;
    };

    // The colour of one component, found on an object. Reads white and writes nothing once the
    // component is gone or destroyed.
    class ColorHandle {
    public:
        ColorHandle() = default;
        ColorHandle(Component& c, std::shared_ptr<const ColorAccess> a);
        bool valid() const;
        Color get() const;
        void set(Color c) const;

    private:
        std::weak_ptr<Component> component_;
        std::shared_ptr<const ColorAccess> access_;
    };

    // The sprite of one component; sprite values are the renderer's own type, held in std::any.
    class SpriteHandle {
    public:
        SpriteHandle() = default;
        SpriteHandle(Component& c, std::shared_ptr<const SpriteAccess> a);
        bool valid() const;
        std::optional<std::any> resolve(const std::string& name) const;
        std::any get() const;
        void set(const std::any& sprite) const;

    private:
        std::weak_ptr<Component> component_;
        std::shared_ptr<const SpriteAccess> access_;
    };

    template <class C>
    static void addColor(std::function<Color(C&)> get, std::function<void(C&, Color)> set) {
        addColorAccess(ColorAccess{[](Component& c) { return dynamic_cast<C*>(&c) != nullptr; },
                                   [get](Component& c) { return get(dynamic_cast<C&>(c)); },
                                   [set](Component& c, Color v) { set(dynamic_cast<C&>(c), v); }});
    }

    template <class C, class S>
    static void addSprite(std::function<std::optional<S>(const std::string&)> resolve,
                          std::function<S(C&)> get, std::function<void(C&, const S&)> set) {
        addSpriteAccess(
            SpriteAccess{[](Component& c) { return dynamic_cast<C*>(&c) != nullptr; },
                         [resolve](const std::string& name) -> std::optional<std::any> {
                             if (auto s = resolve(name)) return std::any(std::move(*s));
                             return std::nullopt;
                         },
                         [get](Component& c) { return std::any(get(dynamic_cast<C&>(c))); },
                         [set](Component& c, const std::any& v) {
                             if (auto* s = std::any_cast<S>(&v)) set(dynamic_cast<C&>(c), *s);
                         }});
    }

    // The first component of the object whose type registered a colour (or sprite); an invalid
    // handle when there is none.
    static ColorHandle findColor(GameObject& object);
    static SpriteHandle findSprite(GameObject& object);

private:
    static void addColorAccess(ColorAccess access);
    static void addSpriteAccess(SpriteAccess access);
};

} // namespace wm
