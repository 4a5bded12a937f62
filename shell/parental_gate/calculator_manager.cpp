/*
 * Runs the arithmetic question that guards an action. Start draws one set, then ShowSelectedSet
 * writes its texts to the UI and records in _labels which answer belongs to which button name. A
 * click leads to ValidateAnswer, which looks the name up there, closes the panel and, if the label
 * is the good one, calls OnSucces. That callback is static and shared by all gates, so it has to
 * be set before the answer is given.
 */
#include "shell/parental_gate/calculator_manager.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/scene/component_registry.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"

namespace wm {

CalculatorManager::CalculatorManager() : _questions(BuiltInQuestions()) {}

// Sums of a first number of 1 or 2 and a second from 1 to 4. The correct label moves between
// the four buttons; "1+2=" and "2+3=" come twice, with other distractors and positions.
std::vector<QuestionSet> CalculatorManager::BuiltInQuestions() {
    // Each row holds the question, the four labels in button order and the correct label. In the
    // "2+2=" row the second button, "4", is right. The last text must equal one of the four
    // exactly, since answers are compared as text.
    return {
        {"1+2=", "3", "5", "1", "7", "3"}, {"2+2=", "6", "4", "2", "8", "4"},
        {"1+3=", "2", "6", "4", "9", "4"}, {"2+3=", "7", "3", "8", "5", "5"},
        {"2+4=", "6", "9", "1", "4", "6"}, {"1+2=", "4", "8", "3", "6", "3"},
        {"2+3=", "1", "5", "9", "2", "5"},
    };
}

void CalculatorManager::Start() {
    // The set is copied, so the question shown and the answer checked later come from the same
    // draw.
    _selectedSet = _questions[std::size_t(Random::range(0, int(_questions.size())))];
    ShowSelectedSet();
}

void CalculatorManager::ShowSelectedSet() {
    if (!Question) Log::warning("{}: the gate has no question object", gameObject().path());
    ShowText(Question.get(), _selectedSet.Question);
    if (Buttons.size() != 4)
        Log::warning("{}: the gate has {} answer buttons, not 4", gameObject().path(),
                     Buttons.size());
    auto answers = _selectedSet.Answers();
    _labels.clear();
    // Stops at the shorter of the two lists: with three buttons the fourth answer is not shown,
    // and a fifth button gets neither label nor click handler.
    for (std::size_t i = 0; i < Buttons.size() && i < answers.size(); ++i) {
        auto button = Buttons[i].lock();
        if (!button) {
            Log::warning("{}: answer button {} is missing", gameObject().path(), i + 1);
            continue;
        }
        auto* label = button->transform().find("Label");
        if (!label)
            Log::warning("{}: answer button {} has no Label", gameObject().path(), button->name());
        // Recorded even if the button has no Label to show it on, so the answer check still works.
        // Button names must differ, because a repeated name would overwrite the earlier label.
        _labels[button->name()] = answers[i];
        ShowText(label ? &label->gameObject() : nullptr, answers[i]);
        ListenToClicks(*button);
    }
}

void CalculatorManager::ShowText(GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* uiText = object->getComponent<UiText>()) uiText->text = text;
}

// Each button answers with its own object name.
void CalculatorManager::ListenToClicks(GameObject& button) {
    auto* uiButton = button.getComponent<UiButton>();
    if (!uiButton) return; // the answer can still be given through ValidateAnswer
    uiButton->onClick.subscribe(*this, [this, name = button.name()] { ValidateAnswer(name); });
}

std::string CalculatorManager::LabelOf(const std::string& buttonName) const {
    auto it = _labels.find(buttonName);
    return it == _labels.end() ? std::string() : it->second;
}

void CalculatorManager::ValidateAnswer(const std::string& name) {
    auto it = _labels.find(name);
    if (it == _labels.end())
        Log::warning("{}: no answer button named '{}'", gameObject().path(), name);
    // An unknown name counts as a wrong answer. For "2+3=" only a button labelled "5" passes.
    bool correct = it != _labels.end() && it->second == _selectedSet.GoodAnswer;
    // Closed before the action runs, so the action finds the gate already hidden.
    ClosePanel();
    // The callback is tested first because calling an empty std::function throws.
    if (correct && OnSucces) OnSucces();
}

// The whole gate panel closes, whatever the answer.
void CalculatorManager::ClosePanel() {
    GameObject* panel = gameObject().parent();
    if (!panel) {
        Log::warning("{}: the gate has no panel above it; hiding its own object",
                     gameObject().path());
        panel = &gameObject();
    }
    panel->setActive(false);
}

WM_REGISTER_COMPONENT(CalculatorManager, [](auto& t) {
    t.field("Question", &CalculatorManager::Question);
    t.field("Buttons", &CalculatorManager::Buttons);
    t.method("ValidateAnswer", &CalculatorManager::ValidateAnswer);
})

WM_PROCESS_STATE_RESET(CalculatorManager, [] { CalculatorManager::OnSucces = [] {}; })

} // namespace wm
