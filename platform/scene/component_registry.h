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

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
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
    // A registered field: where it sits in a component and how its value is read and copied.
    // Plain function pointers over the member's address keep one copy of each field type's
    // reading code, however many components declare a field of that type.
    class Field {
    public:
        using MemberBytes = std::array<unsigned char, sizeof(int Component::*)>;
        struct Access {
            void* (*locate)(Component&, const MemberBytes&);
            bool (*read)(void* value, const Json&, LoadContext&);
            void (*copy)(void* to, const void* from);
            std::string (*typeName)();
            MemberBytes member;
        };
        Field(std::string fieldName, const Access& access)
            : name(std::move(fieldName)), typeName(access.typeName()), access_(access) {}

        std::string name;
        std::string typeName;
        bool read(Component& c, const Json& j, LoadContext& ctx) const {
            return access_.read(access_.locate(c, access_.member), j, ctx);
        }
        void copy(Component& to, const Component& from) const {
            // locate only computes an address; `from` is only read through it
            access_.copy(access_.locate(to, access_.member),
                         access_.locate(const_cast<Component&>(from), access_.member));
        }

    private:
        Access access_;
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
        void field(std::string_view name, M C::*member) {
            static_assert(std::is_base_of_v<C, T>);
            // A member of a base that is no component is reached through the registered type.
            using Via = std::conditional_t<std::is_base_of_v<Component, C>, C, T>;
            Field::Access access{
                &locateMember<Via, M, C>, &readValue<M>, &copyValue<M>, &typeNameOf<M>, {}};
            static_assert(sizeof member == sizeof access.member);
            std::memcpy(access.member.data(), &member, sizeof member);
            addField(t_, name, access);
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
        addDescribed<T>(std::move(name), describe);
    }
    // The same for any callable, without wrapping it in a std::function per type.
    template <class T, class F>
    void addDescribed(std::string name, const F& describe) {
        addType(std::move(name), typeid(T), &createOf<T>, &describeWith<T, F>, &describe);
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
    template <class T>
    static std::shared_ptr<Component> createOf() {
        auto c = std::make_shared<T>();
        ComponentHooks::mark<T>(*c);
        return c;
    }
    template <class T, class F>
    static void describeWith(Type& t, const void* describe) {
        const F& f = *static_cast<const F*>(describe);
        if constexpr (std::is_constructible_v<bool, const F&>)
            if (!f) return;
        Builder<T> b(t);
        f(b);
    }
    template <class Via, class M, class C>
    static void* locateMember(Component& c, const Field::MemberBytes& bytes) {
        M C::*member;
        std::memcpy(&member, bytes.data(), sizeof member);
        return &(static_cast<C&>(static_cast<Via&>(c)).*member);
    }
    template <class M>
    static bool readValue(void* value, const Json& j, LoadContext& ctx) {
        return FieldCodec<M>::read(j, *static_cast<M*>(value), ctx);
    }
    template <class M>
    static void copyValue(void* to, const void* from) {
        *static_cast<M*>(to) = *static_cast<const M*>(from);
    }
    template <class M>
    static std::string typeNameOf() {
        return std::string(FieldCodec<M>::typeName());
    }

    static void addField(Type& t, std::string_view name, const Field::Access& access);
    // Builds the type in place and keeps it unless the name is taken; out of line so that each
    // registered type adds only its own describing code.
    void addType(std::string name, std::type_index type, std::shared_ptr<Component> (*create)(),
                 void (*describe)(Type&, const void*), const void* context);
    std::map<std::string, Type> types_;
    std::map<std::type_index, std::string> names_;
    mutable std::map<std::type_index, std::string> fallbackNames_;
};

namespace detail {
struct ComponentRegistrar {
    template <class T, class F>
    ComponentRegistrar(const char* name, T*, F&& describe) {
        ComponentRegistry::instance().addDescribed<T>(name, describe);
    }
};
} // namespace detail

#define WM_REGISTER_COMPONENT(Type, ...)                                                           \
    static const ::wm::detail::ComponentRegistrar wm_registrar_##Type{                             \
        #Type, static_cast<Type*>(nullptr), __VA_ARGS__};

#define WM_REGISTER_COMPONENT_NO_FIELDS(Type)                                                      \
    WM_REGISTER_COMPONENT(Type, [](::wm::ComponentRegistry::Builder<Type>&) {})

} // namespace wm
