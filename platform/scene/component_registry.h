#pragma once
// The component types scene data may name, with their fields. A component registers once, in
// its .cpp:
//
//   WM_REGISTER_COMPONENT(CowController, [](auto& t) {
//       t.inherits("AnimalController");
//       t.field("TickleSound", &CowController::TickleSound);
//       t.method("Moo", &CowController::Moo);
//   })
//
// Defaults stay in the class; data only overrides what it names. Methods are the operations scene
// data may call by name (a button's "onClick", see platform/ui/ui_call.h); this is the one
// registry of them. A method takes no argument, the argument as text (a toggle's value arrives
// as "true" or "false"), or the JSON value itself:
//
//       t.method("Seek", [](Player& p, const Json& at) { p.Seek(argFloat(at)); });

#include "platform/objects/component.h"
#include "platform/scene/field_codec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace wm {

// A method's argument read leniently: a value of the wrong type is logged and reads as the
// default. argText gives what a method taking text receives ("" for none, a string as it is,
// anything else written out as JSON).
std::string argText(const Json& arg);
bool argBool(const Json& arg, bool fallback = false);
std::string argString(const Json& arg, const std::string& fallback = {});
float argFloat(const Json& arg, float fallback = 0);

class ComponentRegistry {
public:
    struct Field {
        std::string name;
        std::string typeName;
        std::function<bool(Component&, const Json&, LoadContext&)> read;
        std::function<void(Component& to, const Component& from)> copy;
    };
    // An operation scene data may call by name (buttons bind to these), with an optional value.
    struct Method {
        std::string name;
        std::function<void(Component&, const Json& argument)> call;
    };
    // A rule over the loaded values of a component: empty when they are fine, else the reason.
    using Check = std::function<std::string(const Component&)>;
    struct Type {
        std::vector<Method> ownMethods;
        std::vector<Check> ownChecks;
        std::string name;
        std::type_index type{typeid(void)};
        std::function<std::shared_ptr<Component>()> create;
        std::vector<Field> ownFields;
        std::string base; // fields of the base type come first
    };

    template <class T>
    class Builder {
    public:
        explicit Builder(Type& t) : t_(t) {}
        void inherits(std::string baseName) { t_.base = std::move(baseName); }
        template <class M, class C>
        void field(std::string name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>);
            t_.ownFields.push_back(
                Field{std::move(name), std::string(FieldCodec<M>::typeName()),
                      [member](Component& c, const Json& j, LoadContext& ctx) {
                          return FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx);
                      },
                      [member](Component& to, const Component& from) {
                          static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
                      }});
        }

        template <class C>
        void method(std::string name, void (C::*fn)()) {
            static_assert(std::is_base_of_v<C, T>);
            t_.ownMethods.push_back(
                {std::move(name), [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }});
        }
        template <class C>
        void method(std::string name, void (C::*fn)(const std::string&)) {
            static_assert(std::is_base_of_v<C, T>);
            t_.ownMethods.push_back({std::move(name), [fn](Component& c, const Json& a) {
                                         (static_cast<T&>(c).*fn)(argText(a));
                                     }});
        }
        template <class F>
        requires std::is_invocable_v<F, T&, const Json&>
        void method(std::string name, F run) {
            t_.ownMethods.push_back(
                {std::move(name), [run = std::move(run)](Component& c, const Json& a) {
                     run(static_cast<T&>(c), a);
                 }});
        }

        // A rule the values must meet once the whole scene is read (references resolved): a
        // non-empty reason fails the load with one line naming the object.
        void check(std::function<std::string(const T&)> rule) {
            t_.ownChecks.push_back([rule = std::move(rule)](const Component& c) {
                return rule(static_cast<const T&>(c));
            });
        }

    private:
        Type& t_;
    };

    static ComponentRegistry& instance();

    template <class T>
    void add(std::string name, const std::function<void(Builder<T>&)>& describe) {
        Type t;
        t.name = name;
        t.type = typeid(T);
        t.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        Builder<T> b(t);
        if (describe) describe(b);
        addType(std::move(t));
    }

    const Type* find(const std::string& name) const;
    // Own fields after the base's, base first.
    std::vector<const Field*> fieldsOf(const Type& type) const;
    const Field* findField(const Type& type, const std::string& field) const;
    const Method* findMethod(const Type& type, const std::string& method) const;
    // Calls a registered operation on `c` (or a base's); false, with a warning, when it has none.
    bool invoke(Component& c, const std::string& method, const Json& argument = {}) const;
    // Whether `c` is of the registered type `type` or of one registered as inheriting it.
    bool isA(const Component& c, const std::string& type) const;
    // The first component of `type` (or inheriting it) on `target`, or null.
    Component* componentOf(GameObject& target, const std::string& type) const;
    // The first broken rule of the component's type (base rules first); empty when none is.
    std::string problemOf(const Component& c) const;
    // Registered name of the component's class, or its C++ name when unregistered.
    const std::string& nameOf(const Component& c) const;

    // A new component of the registered name, or null.
    std::shared_ptr<Component> create(const std::string& name) const;
    // Copies every registered field from `from` to `to` when both have the same type.
    bool copyFields(Component& to, const Component& from) const;
    // A new component of `source`'s type on `object` with its settings; null on a destroyed
    // object (it takes no components) or for an unregistered type.
    Component* attachCopyOf(GameObject& object, const Component& source) const;

    std::vector<std::string> typeNames() const;

private:
    void addType(Type t);
    std::map<std::string, Type> types_;
    std::map<std::type_index, std::string> names_;
    mutable std::map<std::type_index, std::string> fallbackNames_;
};

namespace detail {
struct ComponentRegistrar {
    template <class T, class F>
    ComponentRegistrar(const char* name, T*, F&& describe) {
        ComponentRegistry::instance().add<T>(
            name, std::function<void(ComponentRegistry::Builder<T>&)>(std::forward<F>(describe)));
    }
};
} // namespace detail

#define WM_REGISTER_COMPONENT(Type, ...)                                                           \
    static const ::wm::detail::ComponentRegistrar wm_registrar_##Type{                             \
        #Type, static_cast<Type*>(nullptr), __VA_ARGS__};

#define WM_REGISTER_COMPONENT_NO_FIELDS(Type)                                                      \
    WM_REGISTER_COMPONENT(Type, [](::wm::ComponentRegistry::Builder<Type>&) {})

} // namespace wm
