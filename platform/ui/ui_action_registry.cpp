/*
 * Finds and runs the component call that a UI event names by type and action. invoke first looks
 * for a listed action, then for an operation registered with the component type; that choice also
 * settles how the receiver is found and whether the argument arrives as JSON or as text. Problems
 * are logged and come back as false, and the uiArg helpers read JSON arguments with a fallback.
 */
#include "platform/ui/ui_action_registry.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"

#include <exception>

namespace wm {

UiActionRegistry& UiActionRegistry::instance() {
    // Built on first use, so the static registrars that WM_UI_ACTIONS puts in other source files
    // can add to it whatever order they are initialised in.
    static UiActionRegistry r;
    return r;
}

namespace {

// Climbs from the component's registered type through its base names until one matches, so an
// operation named on a base type also reaches derived components. An empty base name ends the
// climb.
bool isOfType(const Component& c, const std::string& type) {
    auto& reg = ComponentRegistry::instance();
    for (auto* t = reg.find(reg.nameOf(c)); t; t = t->base.empty() ? nullptr : reg.find(t->base))
        if (t->name == type) return true;
    return false;
}

// What an operation taking text gets for a JSON value.
std::string asText(const nlohmann::json& v) {
    if (v.is_null()) return {};
    // Strings go through without JSON quotes; other values are written as JSON, so true becomes
    // "true" and [0, 1] becomes "[0,1]".
    return v.is_string() ? v.get<std::string>() : v.dump();
}

} // namespace

bool UiActionRegistry::hasOperation(const std::string& type, const std::string& action) const {
    auto& reg = ComponentRegistry::instance();
    auto* t = reg.find(type);
    return t && reg.findMethod(*t, action);
}

bool UiActionRegistry::has(const std::string& type, const std::string& action) const {
    auto it = types_.find(type);
    return (it != types_.end() && it->second.actions.count(action) > 0) ||
           hasOperation(type, action);
}

Component* UiActionRegistry::operationReceiver(GameObject& target, const std::string& type) const {
    // With several matching components on the object, the first in its list receives the call.
    for (auto& c : target.components())
        if (isOfType(*c, type)) return c.get();
    return nullptr;
}

Component* UiActionRegistry::receiver(GameObject& target, const std::string& type) const {
    // A listed type whose component is absent still falls through to the search by registered
    // type.
    if (auto it = types_.find(type); it != types_.end())
        if (Component* c = it->second.find(target)) return c;
    return operationReceiver(target, type);
}

bool UiActionRegistry::invokeOperation(Component& c, const std::string& type,
                                       const std::string& action, const Json& argument) const {
    auto& reg = ComponentRegistry::instance();
    auto* t = reg.find(type);
    auto* method = t ? reg.findMethod(*t, action) : nullptr;
    if (!method) return false;
    method->call(c, asText(argument));
    return true;
}

bool UiActionRegistry::invoke(GameObject& target, const std::string& type,
                              const std::string& action, const Json& argument) const {
    auto it = types_.find(type);
    // A type may have listed actions and still lack this one; the call then goes the operation's
    // way for both receiver and argument.
    bool listed = it != types_.end() && it->second.actions.count(action) > 0;
    if (!listed && !hasOperation(type, action)) {
        Log::warning("UI call {}.{} on '{}': no such action", type, action, target.path());
        return false;
    }
    Component* c = listed ? it->second.find(target) : operationReceiver(target, type);
    // A component can be marked destroyed while the object still holds it, so null is not the only
    // case to refuse.
    if (!c || c->isDestroyed()) {
        Log::warning("UI call {}.{}: '{}' has no {}", type, action, target.path(), type);
        return false;
    }
    // A throwing game action must not break the UI event that called it; exceptions derived from
    // std::exception stop here.
    try {
        if (listed)
            it->second.actions.at(action)(*c, argument);
        else
            invokeOperation(*c, type, action, argument);
        return true;
    } catch (const std::exception& e) {
        Log::exception("UI call {}.{} on '{}' failed: {}", type, action, target.path(), e.what());
        return false;
    }
}

// Nothing is converted: 1, "true" and a click's null all log a warning and give the fallback.
bool uiArgBool(const nlohmann::json& arg, bool fallback) {
    if (arg.is_boolean()) return arg.get<bool>();
    Log::warning("UI call argument {} is not true or false; using {}", JsonLimits::quote(arg), fallback);
    return fallback;
}

std::string uiArgString(const nlohmann::json& arg, const std::string& fallback) {
    if (arg.is_string()) return arg.get<std::string>();
    Log::warning("UI call argument {} is not a string; using \"{}\"", JsonLimits::quote(arg), fallback);
    return fallback;
}

float uiArgFloat(const nlohmann::json& arg, float fallback) {
    // Integers count as numbers too, so 3 reads as 3.0.
    if (arg.is_number()) return arg.get<float>();
    Log::warning("UI call argument {} is not a number; using {}", JsonLimits::quote(arg), fallback);
    return fallback;
}

} // namespace wm
