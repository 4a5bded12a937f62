/*
 * Parses a UI call from scene data and later runs it on its target. Reading checks the syntax and
 * the registered method at once, but leaves the check for the component on the target to a
 * deferred step. Running looks the target and component up again each time, since either may have
 * gone in the meantime.
 */
#include "platform/ui/ui_call.h"

#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/scene/component_registry.h"

#include <exception>

namespace wm {

namespace {
bool hasOperation(const std::string& type, const std::string& action) {
    auto& reg = ComponentRegistry::instance();
    auto* t = reg.find(type);
    return t && reg.findMethod(*t, action);
}
} // namespace

void UiCall::invoke(const Json& eventValue) const {
    auto t = target.lock();
    if (!t || t->isDestroyed()) {
        Log::warning("UI call {}.{}: its target is gone", type, action);
        return;
    }
    auto& reg = ComponentRegistry::instance();
    Component* c = reg.componentOf(*t, type);
    if (!c || c->isDestroyed()) {
        Log::warning("UI call {}.{}: '{}' has no {}", type, action, t->path(), type);
        return;
    }
    try {
        // Neither lookup is checked for null: read() accepts only pairs that hasOperation() found,
        // and a call filled in by code must name a registered pair too.
        reg.findMethod(*reg.find(type), action)
            ->call(*c, argument.is_null() ? eventValue : argument);
    } catch (const std::exception& e) {
        Log::exception("UI call {}.{} on '{}' failed: {}", type, action, t->path(), e.what());
    }
}

bool FieldCodec<UiCall>::read(const Json& j, UiCall& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string()) {
        ctx.error(fmt::format("expected {{\"target\": path, \"call\": \"Type.Action\"}}, got {}",
                              JsonLimits::quote(j)));
        return false;
    }
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "call" && key != "argument") {
            ctx.error(fmt::format("unknown key '{}' in a UI call", key));
            return false;
        }
    std::string call = j["call"].get<std::string>();
    auto dot = call.find('.');
    // Splits at the first dot: in "OptionsManager.ToggleSound" it is at 14, giving both halves. An
    // empty half is refused.
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size()) {
        ctx.error(fmt::format("UI call '{}' must read \"Type.Action\"", call));
        return false;
    }
    out.type = call.substr(0, dot);
    out.action = call.substr(dot + 1);
    // A missing argument becomes null, which invoke() takes as a request for the event's value.
    out.argument = j.value("argument", Json());
    if (!hasOperation(out.type, out.action)) {
        ctx.error(fmt::format("UI call '{}': {} has no such action", call, out.type));
        return false;
    }
    if (!FieldCodec<Ref<GameObject>>::read(j["target"], out.target, ctx)) return false;
    UiCall* self = &out; // the component outlives the build
    // Captures the address of the call, so it must not move before the deferred check runs. A
    // target that is null by then is passed over here.
    ctx.defer([self, call](LoadContext& c) {
        auto t = self->target.lock();
        if (t && !ComponentRegistry::instance().componentOf(*t, self->type))
            c.error(fmt::format("UI call '{}': '{}' has no {}", call, t->name(), self->type));
    });
    return true;
}

} // namespace wm
