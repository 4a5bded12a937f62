/*
 * Keeps the table of component types that scene data can name and answers questions about them by
 * name. Registration fills two maps together, one from name to type description and one from C++
 * class to name, so a live component is looked up by its class first and its description found
 * from that name. Base types are stored as names and looked up again on each walk, so a base may
 * register after the types that inherit it. Creating, copying, invoking and checking all build on
 * these lookups.
 */
#include "platform/scene/component_registry.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/objects/game_object.h"

#include <typeinfo>

namespace wm {

namespace {
// Exists for its initialiser, which installs the name lookup during static initialisation. The
// lambda captures nothing and fetches the registry when called, so it does not depend on the
// registry existing yet.
const bool g_typeNamesAnswered = [] {
    Component::setTypeNameLookup([](const Component& c) -> const std::string& {
        return ComponentRegistry::instance().nameOf(c);
    });
    return true;
}();
} // namespace

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so registrars in other source files can use it whatever order their
    // static initialisers run in.
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::addType(std::string name, std::type_index type,
                                std::shared_ptr<Component> (*create)(),
                                void (*describe)(Type&, const void*), const void* context) {
    // The first registration stays; the second is dropped before its description runs.
    if (types_.count(name)) {
        Log::error("component type '{}' registered twice", name);
        return;
    }
    Type t;
    t.name = name;
    t.type = type;
    t.create = create;
    // `context` points at the caller's callable and is used only during this call. The
    // class-to-name entry below must be written before `name` is moved from.
    describe(t, context);
    names_[type] = name;
    types_.emplace(std::move(name), std::move(t));
}

void ComponentRegistry::addField(Type& t, std::string_view name, const Field::Access& access) {
    t.ownFields.emplace_back(std::string(name), access);
}

const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

// Base fields come first through recursion. With base fields A, B and own fields B, C the result
// is A, own B, C. The pointers refer to fields stored in the registry, so the loop must take
// references, not copies.
std::vector<const ComponentRegistry::Field*> ComponentRegistry::fieldsOf(const Type& type) const {
    std::vector<const Field*> out;
    if (!type.base.empty()) {
        if (auto* base = find(type.base))
            out = fieldsOf(*base);
        else
            Log::error("component type '{}' inherits unknown type '{}'", type.name, type.base);
    }
    for (auto& f : type.ownFields) {
        // A field redeclared by the derived type replaces the base's.
        std::erase_if(out, [&](const Field* b) { return b->name == f.name; });
        out.push_back(&f);
    }
    return out;
}

const ComponentRegistry::Field* ComponentRegistry::findField(const Type& type,
                                                             const std::string& field) const {
    for (auto* f : fieldsOf(type))
        if (f->name == field) return f;
    return nullptr;
}

// Own methods are searched before the base's, so a derived type's method hides a base method of
// the same name.
const ComponentRegistry::Method* ComponentRegistry::findMethod(const Type& type,
                                                               const std::string& method) const {
    for (auto& m : type.ownMethods)
        if (m.name == method) return &m;
    if (type.base.empty()) return nullptr;
    auto* base = find(type.base);
    return base ? findMethod(*base, method) : nullptr;
}

bool ComponentRegistry::isA(const Component& c, const std::string& type) const {
    for (auto* t = find(nameOf(c)); t; t = t->base.empty() ? nullptr : find(t->base))
        if (t->name == type) return true;
    return false;
}

Component* ComponentRegistry::componentOf(GameObject& target, const std::string& type) const {
    for (auto& c : target.components())
        if (isA(*c, type)) return c.get();
    return nullptr;
}

bool ComponentRegistry::invoke(Component& c, const std::string& method,
                               const Json& argument) const {
    auto* type = find(nameOf(c));
    auto* m = type ? findMethod(*type, method) : nullptr;
    if (!m) {
        Log::warning("component '{}' has no operation '{}'", nameOf(c), method);
        return false;
    }
    // A destroyed component skips the call but still counts as having the operation, so the result
    // is true.
    if (!c.isDestroyed()) m->call(c, argument);
    return true;
}

std::string ComponentRegistry::problemOf(const Component& c) const {
    std::vector<const Type*> chain;
    // The limit of 32 types ends the walk even if the base names form a loop. Inserting at the
    // front puts the furthest base reached first, so its rules run before the derived ones.
    for (auto* t = find(nameOf(c)); t && chain.size() < 32;
         t = t->base.empty() ? nullptr : find(t->base))
        chain.insert(chain.begin(), t);
    for (auto* t : chain)
        for (auto& rule : t->ownChecks)
            if (auto problem = rule(c); !problem.empty()) return problem;
    return {};
}

const std::string& ComponentRegistry::nameOf(const Component& c) const {
    // Gives the object's actual class, so an unregistered subclass of a registered type does not
    // get its parent's name.
    std::type_index ti(typeid(c));
    if (auto it = names_.find(ti); it != names_.end()) return it->second;
    // Cached because the function returns a reference, which needs a string that outlives the
    // call.
    auto& fb = fallbackNames_[ti];
    if (fb.empty()) fb = typeid(c).name();
    return fb;
}

std::shared_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto* t = find(name);
    return t ? t->create() : nullptr;
}

bool ComponentRegistry::copyFields(Component& to, const Component& from) const {
    // Both must be exactly the same class, since each field's copy casts both sides to the same
    // member type.
    if (typeid(to) != typeid(from)) return false;
    auto it = names_.find(typeid(to));
    if (it == names_.end()) return false;
    for (auto* f : fieldsOf(*find(it->second)))
        f->copy(to, from);
    return true;
}

Component* ComponentRegistry::attachCopyOf(GameObject& object, const Component& source) const {
    if (object.isDestroyed()) return nullptr;
    auto fresh = create(nameOf(source));
    if (!fresh) return nullptr;
    // Fields are copied before attaching, so the object receives a component that already has its
    // settings.
    copyFields(*fresh, source);
    Component* raw = fresh.get();
    object.attachComponent(std::move(fresh));
    return raw;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_)
        out.push_back(n);
    return out;
}

std::string argText(const Json& arg) {
    // Strings lose their JSON quotes and other values are written as JSON: true becomes "true",
    // null becomes empty text.
    if (arg.is_null()) return {};
    return arg.is_string() ? arg.get<std::string>() : arg.dump();
}

bool argBool(const Json& arg, bool fallback) {
    if (arg.is_boolean()) return arg.get<bool>();
    Log::warning("operation argument {} is not true or false; using {}", JsonLimits::quote(arg),
                 fallback);
    return fallback;
}

std::string argString(const Json& arg, const std::string& fallback) {
    if (arg.is_string()) return arg.get<std::string>();
    Log::warning("operation argument {} is not a string; using \"{}\"", JsonLimits::quote(arg),
                 fallback);
    return fallback;
}

float argFloat(const Json& arg, float fallback) {
    // Integers count as numbers, so 3 reads as 3.0, while the string "3" gives the fallback.
    if (arg.is_number()) return arg.get<float>();
    Log::warning("operation argument {} is not a number; using {}", JsonLimits::quote(arg),
                 fallback);
    return fallback;
}

} // namespace wm
