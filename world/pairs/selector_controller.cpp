/*
 * Runs the pair game: one large picture on the stage and three containers with small ones, one of
 * which matches it. Each list entry carries a state, and the choosing methods read those states
 * along a shuffled index list to pick the next large picture, its partner and the distractors. A
 * tap on the right container starts CorrectAnswer, which raises a flag. Update then counts down
 * and starts RemovePairAndShowNext, which retires the pair before it chooses a new one. Waits are
 * coroutines, so objects are checked for being alive after each of them.
 */
#include "world/pairs/selector_controller.h"

#include "core/helpers/fiber_helper.h"
#include "core/helpers/list_helper.h"
#include "core/input/touch_inspector.h"
#include "platform/camera/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween.h"
#include "world/pairs/pair_list_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace wm {

namespace {
// Shared by the containers' drop, the large picture's entry and the small one's flight to its
// place.
constexpr float kDropSeconds = 2;
constexpr Color kFlashRed{1, 0, 0, 1};

// The x scale written in the template's data: 0.5 and [0.5, 0.7] both give 0.5. Missing or
// unreadable data counts as 1.
float templateScaleX(const SelectableObject& e) {
    if (!e.GameObj || !e.GameObj->data.contains("scale")) return 1;
    const auto& s = e.GameObj->data["scale"];
    if (s.is_number()) return s.get<float>();
    if (s.is_array() && !s.empty() && s[0].is_number()) return s[0].get<float>();
    return 1;
}
} // namespace

// Height of the object's pivot above the lowest edge of its colliders, children included, or 0
// without colliders. With the pivot at y 2 and the lowest edge at 0.5 the result is 1.5. With the
// scale factor it is converted to scale 1, so at scale 0.5 it becomes 3. A scale near zero is not
// divided by.
float SelectorController::GetDistanceToBottomOfObject(GameObject& c, bool useLocalScaleFactor) {
    auto colliders = c.getComponentsInChildren<Collider2D>();
    if (colliders.empty()) return 0;
    float bottom = colliders.front()->bounds().min.y;
    for (auto* col : colliders)
        bottom = std::min(bottom, col->bounds().min.y);
    float d = c.transform().position().y - bottom;
    if (useLocalScaleFactor) {
        float s = c.transform().localScale().x;
        if (std::fabs(s) > 1e-6f) d /= s;
    }
    return d;
}

void SelectorController::OnEnable() {
    _touchSubscription =
        TouchInspector::OnTouch.subscribe(this, &SelectorController::TouchInspector_OnTouch);
}

void SelectorController::OnDisable() {
    TouchInspector::OnTouch.unsubscribe(_touchSubscription);
}

bool SelectorController::usable() const {
    if (Containers.size() != 3) return false;
    for (auto& c : Containers)
        if (!c.alive()) return false;
    return FirstPlaceholder.alive() && SecondPlaceholder.alive() &&
           PairListRules::problemOf(Objects).empty();
}

void SelectorController::Start() {
    if (!usable()) {
        // The loader refuses such data; this is a list changed by code.
        Log::warning("'{}': SelectorController needs three containers, both placeholders and a "
                     "playable list; it stays idle",
                     gameObject().path());
        setEnabled(false);
        return;
    }
    auto* cam = Camera::main();
    // Without a camera the half height is taken as 5, which gives a stage 10 high and about 17.8
    // wide.
    _screenHeight = 2 * (cam ? cam->orthographicSize : 5);
    _screenWidth = _screenHeight * (cam ? cam->aspect() : 16.f / 9.f);
    _correctTimerDelayTimerInSec = CorrectTimerDelayInSec;
    StartAsync().Forget();
}

Task<> SelectorController::StartAsync() {
    // The placeholders only mark positions, so they are shrunk out of sight; their positions are
    // still read later.
    FirstPlaceholder->transform().setLocalScale({0, 0});
    SecondPlaceholder->transform().setLocalScale({0, 0});
    _order.resize(Objects.size());
    std::iota(_order.begin(), _order.end(), 0);
    ShuffleOrder();
    DropContainersIn().Forget();
    // The pair comes first, while all three containers are empty, so the partner can land in any
    // of them and the distractors can avoid its name. No move down is asked for, as
    // DropContainersIn lowers the containers.
    co_await InitalizeNewPair(false);
    // Ends even if an instance can't be made and its container stays empty: the entry is marked
    // AsSmall all the same, so the candidates run out and the pick becomes negative.
    while (GameObject* empty = RandomEmptyContainer()) {
        int pick = DistractorWithReset();
        if (pick < 0) break;
        InitializeSmall(*empty, Objects[std::size_t(pick)]);
    }
    if (AfterFirstInitialization) co_await AfterFirstInitialization(Objects);
}

// Spreads the containers a quarter of the screen width apart, lifts them by one screen height and
// lets them fall. With delays of 0, 0.5 and 1 s and a fall of 2 s, the last one lands after 3 s.
Task<> SelectorController::DropContainersIn() {
    // Read before the loop lifts the container. It is the landing height for all three, and
    // InitalizeNewPair uses it again later.
    _positionY = Containers[0]->transform().position().y;
    const float xs[3] = {-0.25f * _screenWidth, 0, 0.25f * _screenWidth};
    for (int i = 0; i < 3; ++i) {
        auto& t = Containers[std::size_t(i)]->transform();
        Vec3 p = t.position();
        t.setPosition({xs[i], p.y + _screenHeight, p.z});
    }
    // Left, right, then the middle one.
    co_await WhenAll(DropContainer(*Containers[0], 0), DropContainer(*Containers[2], 0.5f),
                     DropContainer(*Containers[1], 1.0f));
}

Task<> SelectorController::DropContainer(GameObject& container, float delaySeconds) {
    co_await Tween::moveY(container.transform(), _positionY, kDropSeconds)
        .setDelay(delaySeconds)
        .setEase(Ease, 1, 1)
        .ToTask();
}

void SelectorController::ShuffleOrder() {
    ListHelper::Shuffle(_order);
}

// Frees the entries of completed pairs only; pictures still on show keep their state. Only the
// index list is shuffled, so _bigObject and _smallObjectTarget still point at the right entries.
void SelectorController::ResetPool() {
    for (auto& e : Objects)
        if (e.Instantiated == SelectableTypeEnum::WasInstantiated)
            e.Instantiated = SelectableTypeEnum::NotYet;
    ShuffleOrder();
}

// Takes the first free entry whose name is not in use. Names of completed pairs count as used too,
// so they stay away until ResetPool, and no distractor can match the large picture.
int SelectorController::DistractorCandidate() const {
    std::set<std::string> inUse;
    for (auto& e : Objects)
        if (e.Instantiated != SelectableTypeEnum::NotYet) inUse.insert(e.PairName);
    for (int i : _order) {
        auto& e = Objects[std::size_t(i)];
        if (e.Instantiated == SelectableTypeEnum::NotYet && !inUse.count(e.PairName)) return i;
    }
    return -1;
}

int SelectorController::DistractorWithReset() {
    int pick = DistractorCandidate();
    if (pick >= 0) return pick;
    ResetPool();
    pick = DistractorCandidate();
    if (pick < 0) Log::warning("'{}': no free pair name for a container", gameObject().path());
    return pick;
}

// Prefers a free entry whose partner already stands in a container. Say the list is cat, cat, dog,
// dog, cow, cow and the dogs are used up while one cat and one cow are shown small: the other cat
// or cow is chosen, whichever comes first in the order. With nothing shown small, as at the start,
// the first free entry wins. It is also the fallback when no shown name has a free partner.
int SelectorController::ChooseBigEntry() const {
    std::set<std::string> shownSmall;
    for (auto& e : Objects)
        if (e.Instantiated == SelectableTypeEnum::AsSmall) shownSmall.insert(e.PairName);
    int firstFree = -1;
    for (int i : _order) {
        auto& e = Objects[std::size_t(i)];
        if (e.Instantiated != SelectableTypeEnum::NotYet) continue;
        if (firstFree < 0) firstFree = i;
        if (shownSmall.empty() || shownSmall.count(e.PairName)) return i;
    }
    return firstFree;
}

int SelectorController::ChooseTarget(const std::string& pairName) const {
    // A partner already in a container comes first: a second copy of the same picture in
    // another container would look right and flash red. A used-up partner has no instance.
    int firstFree = -1;
    for (int i : _order) {
        auto& e = Objects[std::size_t(i)];
        if (e.PairName != pairName) continue;
        if (e.Instantiated == SelectableTypeEnum::AsSmall) return i;
        if (e.Instantiated == SelectableTypeEnum::NotYet && firstFree < 0) firstFree = i;
    }
    return firstFree;
}

// Empty means without children, which is why CorrectAnswer must detach the picture it takes out.
GameObject* SelectorController::RandomEmptyContainer() const {
    std::vector<GameObject*> empty;
    for (auto& c : Containers)
        if (c.alive() && c->transform().childCount() == 0) empty.push_back(c.get());
    if (empty.empty()) return nullptr;
    return empty[std::size_t(Random::range(0, int(empty.size())))];
}

Task<> SelectorController::InitalizeNewPair(bool withMoveDown) {
    Ref<GameObject> container = RandomEmptyContainer();
    if (!container) co_return;
    int big = ChooseBigEntry();
    if (big < 0) {
        ResetPool();
        big = ChooseBigEntry();
    }
    if (big < 0) {
        Log::warning("'{}': no entry left for a new pair", gameObject().path());
        co_return;
    }
    auto& bigEntry = Objects[std::size_t(big)];
    bigEntry.Instantiated = SelectableTypeEnum::AsBig;
    _bigObject = big;
    GameObject* bigInstance = SceneLoader::instantiate(bigEntry.GameObj, &transform());
    bigEntry.Instation = bigInstance;
    if (bigInstance) {
        auto& t = bigInstance->transform();
        if (bigEntry.LocalScaleWhenBig > 0)
            t.setLocalScale({bigEntry.LocalScaleWhenBig, bigEntry.LocalScaleWhenBig});
        t.setLocalTurnY(bigEntry.RoatationYWhenBig);
        // Measured at its final scale, so it stands on the placeholder.
        Vec3 place = FirstPlaceholder->transform().position();
        // Starts one screen width to the left, so the picture slides in sideways. The lift is the
        // pivot's height above its lowest edge: with 1.2 it rests 1.2 above the placeholder, plus
        // its own adjustment.
        t.setPosition({place.x - _screenWidth, place.y, place.z});
        float lift = GetDistanceToBottomOfObject(*bigInstance, false);
        t.setPosition({place.x - _screenWidth, place.y + lift, place.z});
        Tween::move(t,
                    {place.x + bigEntry.BigObjectAdjust.x,
                     place.y + lift + bigEntry.BigObjectAdjust.y, place.z},
                    kDropSeconds);
    }

    _smallObjectTarget = ChooseTarget(bigEntry.PairName);
    auto* target = _smallObjectTarget >= 0 ? &Objects[std::size_t(_smallObjectTarget)] : nullptr;
    // A partner that is already in another container stays there, and the empty container gets a
    // distractor instead. That pick may reset the pool, which leaves the partner and the large
    // picture untouched.
    if (target && target->Instantiated == SelectableTypeEnum::NotYet) {
        InitializeSmall(*container, *target);
    } else if (int pick = DistractorWithReset(); pick >= 0) {
        InitializeSmall(*container, Objects[std::size_t(pick)]);
    }

    if (AfterNewPairInitialization)
        co_await AfterNewPairInitialization(bigEntry.Instation.get(),
                                            target ? target->Instation.get() : nullptr);
    // The container was sent up by CorrectAnswer; it comes down only now that it is filled and the
    // hook has finished.
    if (withMoveDown && container.alive())
        co_await Tween::moveY(container->transform(), _positionY, kDropSeconds)
            .setEase(Ease, 1, 1)
            .ToTask();
}

// Scale and position are local, so the picture travels with its container. The entry counts as
// shown small even if no instance could be made.
void SelectorController::InitializeSmall(GameObject& container, SelectableObject& obj) {
    obj.Instantiated = SelectableTypeEnum::AsSmall;
    GameObject* small = SceneLoader::instantiate(obj.GameObj, &container.transform());
    obj.Instation = small;
    if (!small) return;
    auto& t = small->transform();
    t.setLocalPosition({obj.Center.x, obj.Center.y, 0});
    t.setLocalScale({obj.LocalScale, obj.LocalScale});
    t.setLocalTurnY(obj.RoatationY);
}

void SelectorController::TouchInspector_OnTouch(TouchInfo& touch) {
    GameObject* taken = nullptr;
    for (auto& c : Containers)
        if (c.alive() && touch.WasOnlyClicked(c->transform())) taken = c.get(); // right-most wins
    if (!taken || taken->transform().childCount() == 0) return;
    GameObject* child = &taken->transform().child(0)->gameObject();
    // The instance itself is compared, not the pair name.
    auto* target = entry(_smallObjectTarget);
    if (target && target->Instation.get() == child)
        CorrectAnswer(taken, child).Forget();
    else
        WrongAnswer(taken).Forget();
}

// Moves the matched picture to the second placeholder and sends its emptied container off the
// stage for refilling. The container's address in _lastClickedContainers blocks further taps on it
// until the end; it is only compared, so it may outlive the container.
Task<> SelectorController::CorrectAnswer(Ref<GameObject> container, Ref<GameObject> child) {
    const GameObject* key = container.get();
    if (_lastClickedContainers.count(key)) co_return;
    _lastClickedContainers.insert(key);
    _mainAnimIsOn = true;
    auto token = destroyCancellationToken();
    if (SoundOnSuccess) {
        _soundManager.PlayOnce(SoundOnSuccess, token, 1).Forget();
        co_await FiberHelper::DelaySmart(100, token);
    }
    auto* big = entry(_bigObject);
    auto* target = entry(_smallObjectTarget);
    if (SuccessClicked) SuccessClicked(big ? big->Instation.get() : nullptr, child.get()).Forget();
    if (target && child.alive() && container.alive() && SecondPlaceholder.alive()) {
        float endScale =
            target->LocalScaleWhenBig > 0 ? target->LocalScaleWhenBig : templateScaleX(*target);
        auto& t = child->transform();
        // Detached before the container moves, or it would be carried along. This also leaves the
        // container empty for the next pair and takes the parent's scale out of the lift measured
        // below.
        t.setParent(nullptr, true);
        Tween::fade(*container, 0, 1);
        // The lift at scale 1, grown to the end scale, so it lands standing.
        float lift = GetDistanceToBottomOfObject(*child, true) * endScale;
        Vec3 end = SecondPlaceholder->transform().position();
        Tween::move(t,
                    {end.x + target->SmallObjectAdjust.x,
                     end.y + target->SmallObjectAdjust.y + lift, end.z},
                    kDropSeconds);
        Tween::scale(t, endScale, kDropSeconds);
    }
    // The container fades out during this second and climbs unseen during the next. Together the
    // two waits match kDropSeconds, so the flag below goes up about when the small picture
    // arrives.
    co_await FiberHelper::DelaySmart(1000, token);
    if (container.alive()) Tween::moveY(container->transform(), _screenHeight, 1);
    co_await FiberHelper::DelaySmart(1000, token);
    if (container.alive()) Tween::fade(*container, 1, 1);
    _correctAnswerReady = true;
    _lastClickedContainers.erase(key);
    // Another container may still be flashing, so the animation flag drops only when the last one
    // is done.
    _mainAnimIsOn = !_lastClickedContainers.empty();
}

// Flashes the container red for half a second and back for another. The block on repeated taps
// also protects the colour: a second run during the flash would remember a reddish tint as the
// container's own.
Task<> SelectorController::WrongAnswer(Ref<GameObject> container) {
    const GameObject* key = container.get();
    if (_lastClickedContainers.count(key)) co_return;
    _lastClickedContainers.insert(key);
    _mainAnimIsOn = true;
    auto token = destroyCancellationToken();
    // An already finished task stands in when there is no hook, so the await below works either
    // way. The hook runs alongside the flash, and the container stays blocked until both are over.
    Task<> fail = Task<>::completed();
    if (FailClicked && container->transform().childCount() > 0)
        fail = FailClicked(&container->transform().child(0)->gameObject());
    auto* sprite = container->getComponent<SpriteRenderer>();
    Color remembered = sprite ? sprite->color : Color::white();
    Tween::color(*container, kFlashRed, 0.5f);
    co_await FiberHelper::DelaySmart(500, token);
    if (container.alive()) Tween::color(*container, remembered, 0.5f);
    co_await FiberHelper::DelaySmart(500, token);
    co_await fail;
    _lastClickedContainers.erase(key);
    _mainAnimIsOn = !_lastClickedContainers.empty();
}

// Counts only while a correct answer is waiting. With a delay of 2 s and frames of 0.5 s it fires
// on the fourth frame, when the rest reaches 0. The flag is cleared first, so one answer starts
// one removal.
void SelectorController::Update() {
    if (!_correctAnswerReady) return;
    _correctTimerDelayTimerInSec -= Runtime::current().clock().deltaTime();
    if (_correctTimerDelayTimerInSec > 0) return;
    _correctAnswerReady = false;
    _correctTimerDelayTimerInSec = CorrectTimerDelayInSec;
    RemovePairAndShowNext().Forget();
}

// The order matters: until RemovePair has retired the old entries, the old small picture would
// still count as shown and steer the next choice.
Task<> SelectorController::RemovePairAndShowNext() {
    auto token = destroyCancellationToken();
    co_await RemovePair();
    co_await FiberHelper::DelaySmart(int(DelayToShowNewPairAfterSuccessInSec * 1000), token);
    if (token.isCancellationRequested()) co_return;
    co_await InitalizeNewPair(true);
}

Task<> SelectorController::RemovePair() {
    auto token = destroyCancellationToken();
    auto* bigEntry = entry(_bigObject);
    auto* smallEntry = entry(_smallObjectTarget);
    Ref<GameObject> big = bigEntry ? bigEntry->Instation : nullptr;
    Ref<GameObject> small = smallEntry ? smallEntry->Instation : nullptr;
    if (SuccessPairBeingRemoved) SuccessPairBeingRemoved(big.get(), small.get()).Forget();
    float gone = -0.5f * _screenWidth;
    if (big.alive()) Tween::moveY(big->transform(), gone, 1);
    co_await FiberHelper::DelaySmart(200, token);
    if (small.alive()) Tween::moveY(small->transform(), gone, 1);
    // The small picture leaves 0.2 s after the large one, so this second lets its own move finish
    // before both are destroyed.
    co_await FiberHelper::DelaySmart(1000, token);
    if (token.isCancellationRequested()) co_return;
    for (SelectableObject* e : {entry(_bigObject), entry(_smallObjectTarget)}) {
        if (!e) continue;
        // Both entries stay out of every choice until ResetPool frees them.
        e->Instantiated = SelectableTypeEnum::WasInstantiated;
        if (e->Instation.alive()) GameObject::destroy(e->Instation.get());
        e->Instation = nullptr;
    }
}

WM_REGISTER_COMPONENT(SelectorController, [](auto& t) {
    t.field("Ease", &SelectorController::Ease);
    t.field("Containers", &SelectorController::Containers);
    t.field("FirstPlaceholder", &SelectorController::FirstPlaceholder);
    t.field("SecondPlaceholder", &SelectorController::SecondPlaceholder);
    t.field("SoundOnSuccess", &SelectorController::SoundOnSuccess);
    t.field("CorrectTimerDelayInSec", &SelectorController::CorrectTimerDelayInSec);
    t.field("DelayToShowNewPairAfterSuccessInSec",
            &SelectorController::DelayToShowNewPairAfterSuccessInSec);
    t.field("Objects", &SelectorController::Objects);
    // Turns bad scene data away at load time with a reason. Start checks again through usable, as
    // the list or the objects may have changed since.
    t.check([](const SelectorController& s) -> std::string {
        if (s.Containers.size() != 3)
            return fmt::format("Containers must list 3 objects, got {}", s.Containers.size());
        if (!s.FirstPlaceholder || !s.SecondPlaceholder) return "both placeholders are needed";
        return PairListRules::problemOf(s.Objects);
    });
})

} // namespace wm
