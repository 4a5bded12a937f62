/*
 * Shows an owner's window characters one at a time. find fills the name-ordered list and has to
 * run first, since with an empty list ShowNext and ShowPrev do nothing. Those two step the index
 * with wrap-around, then ShowCurrent hides every character, activates the one at the index, puts
 * it home and listens to its events. The index and the two buttons are references to the owner's
 * own fields, so changes made here are seen there at once and the owner must outlive this object.
 */
#include "characters/window_carousel.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/nimbus_helper.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

#include <algorithm>

namespace wm {

namespace {
void playOn(const Ref<GameObject>& button, const char* state) {
    auto b = button.lock();
    if (!b) return;
    if (auto* animator = b->getComponent<Animator>()) animator->Play(state);
}
} // namespace

WindowCarousel::WindowCarousel(Component& owner, Hooks& hooks, int& currentIndex,
                               Ref<GameObject>& buttonAdd, Ref<GameObject>& buttonChange)
    : _owner(owner), _hooks(hooks), _index(currentIndex), _buttonAdd(buttonAdd),
      _buttonChange(buttonChange) {}

// Appends without clearing the list, so a second call would enter every character twice.
void WindowCarousel::find(const char* kind, std::size_t templates) {
    const std::string& own = _owner.gameObject().name();
    for (Transform* t : NimbusHelper::FindInActiveObjectByParentName(own))
        if (t->gameObject().name().find('_') != std::string::npos)
            _characters.emplace_back(&t->gameObject());
    // Names compare as text, so "a_10" comes before "a_2"; the index counts in this order.
    std::sort(
        _characters.begin(), _characters.end(),
        [](const Ref<GameObject>& a, const Ref<GameObject>& b) { return a->name() < b->name(); });
    if (!_buttonAdd) _buttonAdd = NimbusHelper::FindInActiveObjectByName("ButtonAdd", own);
    if (!_buttonChange) _buttonChange = NimbusHelper::FindInActiveObjectByName("ButtonChange", own);
    if (_characters.size() != templates)
        Log::warning("'{}': {} window {} but {} templates to let out", _owner.gameObject().path(),
                     _characters.size(), kind, templates);
}

// Null for an index out of range, a destroyed character or one the hooks reject. Such a character
// keeps its slot, so the positions of the others do not shift.
GameObject* WindowCarousel::characterAt(int index) const {
    if (index < 0 || index >= int(_characters.size())) return nullptr;
    GameObject* o = _characters[std::size_t(index)].get();
    return o && _hooks.isWindowCharacter(*o) ? o : nullptr;
}

void WindowCarousel::ShowNext(bool flyInto) {
    int count = int(_characters.size());
    if (count == 0) return;
    // With 3 characters, index 2 would become 3 and wraps to 0; ShowPrev takes 0 to 2.
    _index = _index + 1 >= count ? 0 : _index + 1;
    showShifted(-kFlyInDistance, flyInto);
}

void WindowCarousel::ShowPrev(bool flyInto) {
    int count = int(_characters.size());
    if (count == 0) return;
    _index = _index - 1 < 0 ? count - 1 : _index - 1;
    showShifted(kFlyInDistance, flyInto);
}

void WindowCarousel::showShifted(float dx, bool flyInto) {
    Transform* shown = ShowCurrent();
    if (!shown || !flyInto) return;
    // The offset is added after ShowCurrent has called placeHome, so it counts from there: with
    // home at x = 5, ShowNext starts the character at 3 and ShowPrev at 7.
    shown->setPosition(shown->position() + Vec3{dx, 0, 0});
    // Left beside the window it would look lost; it flies the rest of the way in.
    _hooks.flyHome(shown->gameObject());
}

Transform* WindowCarousel::ShowCurrent() {
    HideAll();
    GameObject* character = characterAt(_index);
    if (!character) return nullptr;
    character->setActive(true);
    _hooks.placeHome(*character);
    unsubscribeFrom(*character);
    _subscriptions.push_back({character, _hooks.listenTo(*character)});
    return &character->transform();
}

void WindowCarousel::unsubscribeFrom(const GameObject& character) {
    std::erase_if(_subscriptions, [&](const Subscription& s) {
        if (s.character.get() != &character) return false;
        // Runs while the list is being filtered, so an undo function must not add or remove
        // subscriptions itself.
        s.undo();
        return true;
    });
}

void WindowCarousel::HideAll() {
    for (int i = 0; i < int(_characters.size()); ++i)
        if (GameObject* character = characterAt(i)) {
            character->setActive(false);
            unsubscribeFrom(*character);
        }
}

void WindowCarousel::ShowButtons() {
    for (auto* button : {&_buttonAdd, &_buttonChange})
        if (auto b = button->lock()) {
            b->setActive(true);
            playOn(*button, "Appear");
        }
}

Task<> WindowCarousel::HideButtons() {
    playOn(_buttonAdd, "Hide");
    playOn(_buttonChange, "Hide");
    // Leaves the "Hide" state time to play; deactivating the buttons at once would cut it off.
    co_await FiberHelper::DelaySmart(kButtonsHideMs, _owner.destroyCancellationToken());
    for (auto* button : {&_buttonAdd, &_buttonChange})
        if (auto b = button->lock()) b->setActive(false);
}

Task<> WindowCarousel::atRandomIndex(int count, const std::function<Task<>()>& make) {
    if (count <= 0) return Task<>::completed();
    int remembered = _index;
    _index = Random::range(0, count);
    Task<> made = make(); // runs up to its first wait with the random index
    // Restored before the task is awaited: with the index at 1 and 3 drawn, `make` starts with 3,
    // but whatever it does after its first wait reads 1 again. It must therefore pick its
    // character before waiting.
    _index = remembered;
    return made;
}

} // namespace wm
