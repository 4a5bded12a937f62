#pragma once
// The find-the-pair activity: a large picture stands at the first placeholder, three containers
// below it each hold a small one, and one of them has the large one's pair name. A tap on the
// right container sends its picture flying beside the large one with the success sound; a wrong
// one flashes red, silently. A few seconds later the pair leaves, and after a pause a new large
// picture slides in and the emptied container drops back with a new small one. No end, no score.

#include "core/audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/objects/component.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "world/pairs/selectable_object.h"

#include <functional>
#include <set>
#include <vector>

namespace wm {

class TouchInfo;

class SelectorController : public Component {
public:
    using AfterInitializationHandle = std::function<Task<>(std::vector<SelectableObject>&)>;
    using FailClickedHandle = std::function<Task<>(GameObject* obj)>;
    using TwoObjectsActionHandle = std::function<Task<>(GameObject* bigObj, GameObject* smallObj)>;

    wm::Ease Ease = wm::Ease::OutElastic;    // the containers' drop
    std::vector<Ref<GameObject>> Containers; // exactly three: left, middle, right
    Ref<GameObject> FirstPlaceholder;        // where the large picture stands
    Ref<GameObject> SecondPlaceholder;       // where a matched small one flies to
    AudioClipRef SoundOnSuccess;
    float CorrectTimerDelayInSec = 5; // seconds from a right answer to the pair leaving
    float DelayToShowNewPairAfterSuccessInSec = 5; // seconds from the pair leaving to the next
    std::vector<SelectableObject> Objects;

    // Optional hooks; an unset one is skipped.
    AfterInitializationHandle AfterFirstInitialization;
    FailClickedHandle FailClicked;
    TwoObjectsActionHandle SuccessPairBeingRemoved; // not awaited
    TwoObjectsActionHandle SuccessClicked;          // not awaited
    TwoObjectsActionHandle AfterNewPairInitialization;

    // Over the 2D colliders of `c` and its children: c's world y minus the lowest collider
    // bottom, divided by c's local x scale with `useLocalScaleFactor`. 0 without colliders.
    static float GetDistanceToBottomOfObject(GameObject& c, bool useLocalScaleFactor);

    // The entries of the current pair (null before the first one).
    const SelectableObject* bigObject() const { return entry(_bigObject); }
    const SelectableObject* smallObjectTarget() const { return entry(_smallObjectTarget); }
    // The order the rules read the list in; entries themselves never move.
    const std::vector<int>& listOrder() const { return _order; }
    bool answerAnimationRuns() const { return _mainAnimIsOn; }
    bool correctAnswerReady() const { return _correctAnswerReady; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    const SelectableObject* entry(int i) const {
        return i >= 0 && i < int(Objects.size()) ? &Objects[std::size_t(i)] : nullptr;
    }
    SelectableObject* entry(int i) {
        return i >= 0 && i < int(Objects.size()) ? &Objects[std::size_t(i)] : nullptr;
    }
    bool usable() const;
    Task<> StartAsync();
    Task<> DropContainersIn();
    Task<> InitalizeNewPair(bool withMoveDown);
    int ChooseBigEntry() const;
    int ChooseTarget(const std::string& pairName) const;
    // The distractor rule; -1 when no free pair name is left.
    int DistractorCandidate() const;
    // The rule, resetting the completed entries in a fresh order when it runs dry.
    int DistractorWithReset();
    void ResetPool();
    void ShuffleOrder();
    GameObject* RandomEmptyContainer() const;
    void InitializeSmall(GameObject& container, SelectableObject& obj);
    Task<> DropContainer(GameObject& container, float delaySeconds);

    void TouchInspector_OnTouch(TouchInfo& touch);
    Task<> CorrectAnswer(Ref<GameObject> container, Ref<GameObject> child);
    Task<> WrongAnswer(Ref<GameObject> container);
    Task<> RemovePairAndShowNext();
    Task<> RemovePair();

    float _screenHeight = 0, _screenWidth = 0; // world units, measured once at start
    float _positionY = 0;                      // resting height of the containers
    int _bigObject = -1, _smallObjectTarget = -1;
    bool _correctAnswerReady = false;
    float _correctTimerDelayTimerInSec = 0;
    bool _mainAnimIsOn = false;
    // Containers whose answer animation runs: a tap on one of them does nothing.
    std::set<const GameObject*> _lastClickedContainers;
    std::vector<int> _order;
    SoundManager _soundManager;
    int _touchSubscription = 0;
};

} // namespace wm
