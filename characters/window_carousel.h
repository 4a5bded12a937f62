#pragma once
// The characters looking out of a window one at a time (the farm house's animals, the stall's
// fruits) and the window's two buttons. The characters are the owner's inactive children with a
// '_' in their name, in name order; the one on show flies in from beside the window when asked.
// The owner keeps the index as its field, and is called back through Hooks for what its kind
// of character does.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "platform/tasks/task.h"

#include <functional>
#include <vector>

namespace wm {

class WindowCarousel {
public:
    class Hooks {
    public:
        virtual bool isWindowCharacter(const GameObject& o) const = 0;
        virtual void placeHome(GameObject& character) = 0;
        virtual void flyHome(GameObject& character) = 0;
        // Subscribes to the character's events; the function returned undoes it.
        virtual std::function<void()> listenTo(GameObject& character) = 0;

    protected:
        ~Hooks() = default;
    };

    static constexpr float kFlyInDistance = 2; // world units beside the window
    static constexpr int kButtonsHideMs = 300;

    WindowCarousel(Component& owner, Hooks& hooks, int& currentIndex, Ref<GameObject>& buttonAdd,
                   Ref<GameObject>& buttonChange);

    // Lets the sequences keep their owner alive, as the owner's own do.
    std::weak_ptr<Component> weak_from_this() const { return _owner.weak_from_this(); }

    // Finds the characters and any button not set; `kind` names them in the log line when
    // their number differs from `templates`.
    void find(const char* kind, std::size_t templates);

    void ShowNext(bool flyInto);
    void ShowPrev(bool flyInto);
    Transform* ShowCurrent();
    void HideAll();
    void ShowButtons();
    Task<> HideButtons();
    // What `make` starts with the index at a random one of `count`; the index is back at once.
    Task<> atRandomIndex(int count, const std::function<Task<>()>& make);

    const std::vector<Ref<GameObject>>& characters() const { return _characters; }

private:
    GameObject* characterAt(int index) const;
    void unsubscribeFrom(const GameObject& character);
    void showShifted(float dx, bool flyInto);

    Component& _owner;
    Hooks& _hooks;
    int& _index;
    Ref<GameObject>& _buttonAdd;
    Ref<GameObject>& _buttonChange;
    std::vector<Ref<GameObject>> _characters;
    struct Subscription {
        Ref<GameObject> character;
        std::function<void()> undo;
    };
    std::vector<Subscription> _subscriptions;
};

} // namespace wm
