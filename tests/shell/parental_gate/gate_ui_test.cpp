// The gate on screen: the question and the four labels are written into the UI texts, and a
// click on a button answers with that button's name.

#include "harness/scene_fixture.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_text.h"
#include "shell/parental_gate/calculator_manager.h"

namespace wm::test {
namespace {

// The manager sits on Box, and its "./" paths start from there, while the object that closes is
// its parent, Calculator. Each label is a child called Label with a UiText of its own, which is
// where the tests read the displayed answer.
constexpr const char* kGate = R"({"objects": [
    {"name": "Calculator", "children": [
        {"name": "Box", "components": [{"type": "CalculatorManager", "Question": "./Question",
            "Buttons": ["./A1", "./A2", "./A3", "./A4"]}],
         "children": [
            {"name": "Question", "components": [{"type": "UiText"}]},
            {"name": "A1", "components": [{"type": "UiButton"}], "children": [
                {"name": "Label", "components": [{"type": "UiText"}]}]},
            {"name": "A2", "components": [{"type": "UiButton"}], "children": [
                {"name": "Label", "components": [{"type": "UiText"}]}]},
            {"name": "A3", "components": [{"type": "UiButton"}], "children": [
                {"name": "Label", "components": [{"type": "UiText"}]}]},
            {"name": "A4", "components": [{"type": "UiButton"}], "children": [
                {"name": "Label", "components": [{"type": "UiText"}]}]}]}]}
]})";

class GateOnScreen : public SceneFixture {
protected:
    GateOnScreen() {
        // The action captures this fixture, so the destructor replaces it before the static can be
        // left with a dangling pointer.
        CalculatorManager::OnSucces = [this] { ++successes; };
        loadScene(kGate, "Menu");
        // The step comes before the tests look at the texts, since the labels in the scene data
        // carry no text of their own.
        step();
        gate = object("Calculator/Box")->getComponent<CalculatorManager>();
    }
    ~GateOnScreen() override {
        CalculatorManager::OnSucces = [] {};
    }

    std::string label(const std::string& button) {
        return object("Calculator/Box/" + button + "/Label")->getComponent<UiText>()->text;
    }
    // The button showing `text`, by name; empty when none does.
    std::string buttonShowing(const std::string& text) {
        for (auto* b : {"A1", "A2", "A3", "A4"})
            if (label(b) == text) return b;
        return {};
    }
    // The click goes through the UiButton and not through ValidateAnswer, so it also tests that
    // the gate has connected itself to the button and passes on the right name.
    void click(const std::string& button) {
        object("Calculator/Box/" + button)->getComponent<UiButton>()->click();
    }

    CalculatorManager* gate = nullptr;
    int successes = 0;
};

TEST_F(GateOnScreen, ShowsTheQuestionAndItsFourAnswers) {
    const auto& set = gate->SelectedSet();
    EXPECT_EQ(object("Calculator/Box/Question")->getComponent<UiText>()->text, set.Question);
    auto answers = set.Answers();
    EXPECT_EQ(label("A1"), answers[0]);
    EXPECT_EQ(label("A2"), answers[1]);
    EXPECT_EQ(label("A3"), answers[2]);
    EXPECT_EQ(label("A4"), answers[3]);
}

TEST_F(GateOnScreen, AClickOnTheRightAnswerRunsTheActionAndClosesTheGate) {
    auto good = buttonShowing(gate->SelectedSet().GoodAnswer);
    // An empty name would turn the click into a lookup of a path with no button in it, so the test
    // stops here instead.
    ASSERT_FALSE(good.empty());
    click(good);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(object("Calculator")->activeSelf());
}

TEST_F(GateOnScreen, AWrongAnswerOnlyClosesAndTheSameQuestionComesBack) {
    // The text is copied before the gate closes, to be compared with what the UI shows after
    // reopening.
    std::string question = gate->QuestionText();
    std::string wrong;
    // The loop keeps the last button with a wrong label: if A2 is right, wrong ends up as A4.
    for (auto* b : {"A1", "A2", "A3", "A4"})
        if (label(b) != gate->SelectedSet().GoodAnswer) wrong = b;
    click(wrong);
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(object("Calculator")->activeSelf());
    object("Calculator")->setActive(true);
    step();
    EXPECT_EQ(object("Calculator/Box/Question")->getComponent<UiText>()->text, question);
    click(buttonShowing(gate->SelectedSet().GoodAnswer));
    // If reopening connected the click a second time, this one click would run the action twice
    // and the count would be 2.
    EXPECT_EQ(successes, 1) << "one click answers once, even after reopening";
}

} // namespace
} // namespace wm::test
