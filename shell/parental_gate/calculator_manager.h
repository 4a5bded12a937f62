#pragma once
// The parental gate: a sum a toddler cannot solve, with four answer buttons. The caller stores
// the action in OnSucces and activates the gate panel; any answer closes the panel, a correct
// one runs the action.
//
// The question text and the button labels are kept here as well as shown, so the answer check
// needs no UI. The texts go into the UI texts of Question and of each button's "Label" child,
// and a click on a button answers with that button's name.

#include "platform/objects/component.h"
#include "platform/objects/game_object.h"
#include "shell/parental_gate/question_set.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace wm {

class CalculatorManager : public Component {
public:
    CalculatorManager();

    Ref<GameObject> Question;             // shows the question
    std::vector<Ref<GameObject>> Buttons; // four answer buttons, each with a child "Label"

    // What a correct answer runs; every caller sets it before it opens the gate.
    static inline std::function<void()> OnSucces = [] {};

    // Called with the clicked button's object name.
    void ValidateAnswer(const std::string& name);

    // The seven built-in sets, in their fixed order.
    static std::vector<QuestionSet> BuiltInQuestions();

    const QuestionSet& SelectedSet() const { return _selectedSet; }
    // What the gate shows: the question, and the label of a button by its object name.
    const std::string& QuestionText() const { return _selectedSet.Question; }
    std::string LabelOf(const std::string& buttonName) const;

protected:
    void Start() override;

private:
    void ShowSelectedSet();
    void ClosePanel();
    static void ShowText(GameObject* object, const std::string& text);
    void ListenToClicks(GameObject& button);

    std::vector<QuestionSet> _questions;
    QuestionSet _selectedSet;
    std::map<std::string, std::string> _labels; // button name -> label shown on it
};

} // namespace wm
