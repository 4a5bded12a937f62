#pragma once
// The operations of game components that UI events in scene data may call, by name: a button's
// "onClick": [{"target": "GameManager", "call": "GameManager.OpenQuitPanel"}]. Two kinds:
//
// - operations registered with the component itself (t.method in WM_REGISTER_COMPONENT), which
//   take text: the call's argument, or the event's value written out ("true" for a toggle
//   turned on, "" for a click);
// - actions listed here, which take the JSON value as it is, in the component's .cpp:
//
//   WM_UI_ACTIONS(OptionsManager, [](auto& a) {
//       a.action("ToggleSound", [](OptionsManager& m, const Json& value) {
//           m.ToggleSound(uiArgBool(value));
//       });
//   })
//
// An action listed here wins over an operation of the same name. The argument is the call's
// own "argument" from the data, or else the event's value (a toggle's new state, a scroll
// view's [x, y]; null for a click).

#include "platform/objects/game_object.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace wm {

class UiActionRegistry {
public:
    using Json = nlohmann::json;
    using Action = std::function<void(Component&, const Json&)>;

    template <class T>
    class Builder {
    public:
        explicit Builder(std::map<std::string, Action>& actions) : actions_(actions) {}
        void action(const std::string& name, std::function<void(T&, const Json&)> run) {
            actions_[name] = [run = std::move(run)](Component& c, const Json& arg) {
                run(static_cast<T&>(c), arg);
            };
        }

    private:
        std::map<std::string, Action>& actions_;
    };

    static UiActionRegistry& instance();

    template <class T>
    void add(const std::string& type, const std::function<void(Builder<T>&)>& describe) {
        Entry& e = types_[type];
        e.find = [](GameObject& o) -> Component* { return o.getComponent<T>(); };
        Builder<T> b(e.actions);
        describe(b);
    }

    bool has(const std::string& type, const std::string& action) const;
    // The component of `type` (or of a type registered as inheriting it) on `target`, or null.
    Component* receiver(GameObject& target, const std::string& type) const;
    // Runs the action; false, with a warning, when the type, action or component is missing or
    // the action throws.
    bool invoke(GameObject& target, const std::string& type, const std::string& action,
                const Json& argument) const;

private:
    struct Entry {
        std::function<Component*(GameObject&)> find;
        std::map<std::string, Action> actions;
    };
    bool hasOperation(const std::string& type, const std::string& action) const;
    Component* operationReceiver(GameObject& target, const std::string& type) const;
    bool invokeOperation(Component& c, const std::string& type, const std::string& action,
                         const Json& argument) const;

    std::map<std::string, Entry> types_;
};

// Arguments read leniently: a value of the wrong type is logged and reads as the default.
bool uiArgBool(const nlohmann::json& arg, bool fallback = false);
std::string uiArgString(const nlohmann::json& arg, const std::string& fallback = {});
float uiArgFloat(const nlohmann::json& arg, float fallback = 0);

namespace detail {
struct UiActionRegistrar {
    template <class T, class F>
    UiActionRegistrar(const char* name, T*, F&& describe) {
        UiActionRegistry::instance().add<T>(
            name, std::function<void(UiActionRegistry::Builder<T>&)>(std::forward<F>(describe)));
    }
};
} // namespace detail

#define WM_UI_ACTIONS(Type, ...)                                                                   \
    static const ::wm::detail::UiActionRegistrar wm_ui_actions_##Type{                             \
        #Type, static_cast<Type*>(nullptr), __VA_ARGS__};

} // namespace wm
