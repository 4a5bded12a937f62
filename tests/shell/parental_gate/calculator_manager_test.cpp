// The parental gate: its seven sums follow the rule, the question is drawn once per scene, and
// any answer closes the gate while only the right one runs the caller's action.

#include "harness/scene_fixture.h"
#include "platform/core/random.h"
#include "shell/parental_gate/calculator_manager.h"

#include <map>
#include <regex>
#include <set>

namespace wm::test {
namespace {

// Each set is checked on its own: the pattern limits the operands, the sum is computed again from
// the question text, and the four labels are then counted against it. For "2+3=" the captures are
// 2 and 3, so GoodAnswer has to be the string "5".
TEST(QuestionSetsTest, SevenSumsOfOneOrTwoAndOneToFourWithTheirAnswerExactlyOnce) {
    auto sets = CalculatorManager::BuiltInQuestions();
    ASSERT_EQ(sets.size(), 7u);
    const std::regex sum("^([12])\\+([1-4])=$");
    for (auto& s : sets) {
        std::smatch m;
        // This has to be an assertion that stops the test: without a match the captures are empty,
        // and std::stoi throws on an empty string.
        ASSERT_TRUE(std::regex_match(s.Question, m, sum)) << s.Question;
        EXPECT_EQ(s.GoodAnswer, std::to_string(std::stoi(m[1]) + std::stoi(m[2]))) << s.Question;
        std::set<std::string> distinct;
        int good = 0;
        for (auto& label : s.Answers()) {
            // A label is a single digit, and the largest sum the pattern allows, 2+4, still fits.
            // The cast is needed because std::isdigit is undefined for a negative char.
            EXPECT_TRUE(label.size() == 1 && std::isdigit(static_cast<unsigned char>(label[0])))
                << s.Question << " label '" << label << "'";
            // The comparison adds 1 for a match and 0 otherwise, so a right answer on two buttons
            // gives 2 and fails, as does one on no button.
            good += label == s.GoodAnswer;
            distinct.insert(label);
        }
        EXPECT_EQ(good, 1) << s.Question;
        EXPECT_EQ(distinct.size(), 4u) << s.Question << ": two buttons with the same label";
    }
}

// Gives the zero-based index of the first button that carries the right answer, or -1 when none
// does. The -1 would count as a position of its own in the set built below, so the result relies
// on each set containing its answer, which the previous test checks.
int goodPosition(const QuestionSet& s) {
    auto answers = s.Answers();
    for (int i = 0; i < 4; ++i)
        if (answers[std::size_t(i)] == s.GoodAnswer) return i;
    return -1;
}

TEST(QuestionSetsTest, TwoQuestionsComeTwiceWithOtherDistractorsAndPositions) {
    auto sets = CalculatorManager::BuiltInQuestions();
    // Grouping by question text brings the repeated questions together, while their sets keep the
    // order of the built-in list.
    std::map<std::string, std::vector<QuestionSet>> byQuestion;
    std::set<int> positions;
    for (auto& s : sets) {
        byQuestion[s.Question].push_back(s);
        positions.insert(goodPosition(s));
    }
    EXPECT_EQ(positions.size(), 4u) << "the right answer must not always sit on one button";
    int pairs = 0;
    for (auto& [question, group] : byQuestion) {
        ASSERT_LE(group.size(), 2u) << question;
        if (group.size() < 2) continue;
        ++pairs;
        EXPECT_NE(goodPosition(group[0]), goodPosition(group[1])) << question;
        auto a = group[0].Answers(), b = group[1].Answers();
        // The labels go into sets so that order no longer matters: the same three distractors on
        // other buttons would compare equal and fail. The right answer is removed first, which
        // leaves just the wrong labels to compare.
        std::set<std::string> da(a.begin(), a.end()), db(b.begin(), b.end());
        da.erase(group[0].GoodAnswer);
        db.erase(group[1].GoodAnswer);
        EXPECT_NE(da, db) << question;
    }
    // With seven sets and no question used more than twice, two pairs leave three single
    // questions, so there are five different questions in all.
    EXPECT_EQ(pairs, 2);
}

class CalculatorManagerTest : public SceneFixture {
protected:
    // Calculator (the panel) / Gate (the manager), Question, Button1..4 each with a Label.
    CalculatorManager* buildGate() {
        // The panel is the parent of the gate, the question and the buttons, and the fixture's
        // shared pointer keeps it for the tests. Calling this again replaces that pointer, so a
        // returned gate should not be used after its panel has been destroyed.
        panel = GameObject::create("Calculator");
        auto gateObject = GameObject::create("Gate", panel.get());
        auto question = GameObject::create("Question", panel.get());
        auto* gate = gateObject->addComponent<CalculatorManager>();
        gate->Question = question;
        for (int i = 1; i <= 4; ++i) {
            auto button = GameObject::create("Button" + std::to_string(i), panel.get());
            GameObject::create("Label", button.get());
            gate->Buttons.push_back(button);
        }
        // The question and buttons are assigned before this step because the tests read the
        // selected set and the labels straight after it.
        step();
        return gate;
    }
    // Returns the first button whose label is right or wrong, as asked, and an empty name when
    // there is none. If the answer is "3" and Button1 shows it, true gives Button1 and false gives
    // Button2.
    std::string buttonWithLabel(CalculatorManager& gate, bool correct) {
        for (int i = 1; i <= 4; ++i) {
            std::string name = "Button" + std::to_string(i);
            if ((gate.LabelOf(name) == gate.SelectedSet().GoodAnswer) == correct) return name;
        }
        return {};
    }
    void open() { panel->setActive(true); }

    std::shared_ptr<GameObject> panel;
    int successes = 0;

    CalculatorManagerTest() {
        // The action is static and captures this fixture, so it would outlive the object it points
        // to. The destructor therefore puts an action that does nothing in its place.
        CalculatorManager::OnSucces = [this] { ++successes; };
    }
    ~CalculatorManagerTest() override {
        CalculatorManager::OnSucces = [] {};
    }
};

TEST_F(CalculatorManagerTest, ShowsOneBuiltInSetWithItsAnswersOnTheButtonsInOrder) {
    auto* gate = buildGate();
    auto sets = CalculatorManager::BuiltInQuestions();
    // The reference reads the gate's own selection, so the question and labels below are compared
    // with what this gate drew and not with a fresh draw.
    auto& shown = gate->SelectedSet();
    bool builtIn = false;
    for (auto& s : sets)
        builtIn = builtIn || (s.Question == shown.Question && s.Answers() == shown.Answers());
    EXPECT_TRUE(builtIn);
    EXPECT_EQ(gate->QuestionText(), shown.Question);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(gate->LabelOf("Button" + std::to_string(i + 1)), shown.Answers()[std::size_t(i)]);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST_F(CalculatorManagerTest, TheRightAnswerClosesTheGateAndRunsTheAction) {
    auto* gate = buildGate();
    gate->ValidateAnswer(buttonWithLabel(*gate, true));
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CalculatorManagerTest, EveryWrongAnswerOnlyClosesTheGate) {
    auto* gate = buildGate();
    for (int i = 1; i <= 4; ++i) {
        std::string name = "Button" + std::to_string(i);
        if (gate->LabelOf(name) == gate->SelectedSet().GoodAnswer) continue;
        // Each answer closes the panel, so it is opened again before the next one. Otherwise the
        // check below would pass because of the earlier answer, whatever this one did.
        open();
        gate->ValidateAnswer(name);
        EXPECT_FALSE(panel->activeSelf()) << name;
    }
    EXPECT_EQ(successes, 0);
}

TEST_F(CalculatorManagerTest, AfterAWrongAnswerTheReopenedGateAsksTheSameAndTheRightOneWorks) {
    auto* gate = buildGate();
    // This is a copy and not a reference, so that a new draw after reopening would show up as a
    // difference.
    auto first = gate->SelectedSet();
    gate->ValidateAnswer(buttonWithLabel(*gate, false));
    EXPECT_EQ(successes, 0);
    open();
    // These frames give a reopened gate the chance to draw again, which is what the comparisons
    // below rule out.
    step(3);
    EXPECT_EQ(gate->SelectedSet().Question, first.Question);
    EXPECT_EQ(gate->SelectedSet().Answers(), first.Answers());
    gate->ValidateAnswer(buttonWithLabel(*gate, true));
    EXPECT_EQ(successes, 1);
}

TEST_F(CalculatorManagerTest, AnUnknownButtonNameClosesTheGateWithAWarning) {
    auto* gate = buildGate();
    gate->ValidateAnswer("NoSuchButton");
    EXPECT_EQ(successes, 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
}

TEST_F(CalculatorManagerTest, TheActionRunIsTheOneStoredLast) {
    auto* gate = buildGate();
    std::string ran;
    CalculatorManager::OnSucces = [&ran] { ran = "options"; };
    // The second assignment replaces the first, so the answer runs one action and not both. Both
    // capture a local string, which is still alive when the answer is given.
    CalculatorManager::OnSucces = [&ran] { ran = "rating"; };
    gate->ValidateAnswer(buttonWithLabel(*gate, true));
    EXPECT_EQ(ran, "rating");
}

TEST_F(CalculatorManagerTest, EverySetIsDrawnAboutEquallyOften) {
    // The fixed seed makes the draws repeatable. An even draw gives about 700 / 7 = 100 uses of
    // each set with a standard deviation of roughly 9, so the bounds of 60 and 140 leave more than
    // four deviations on either side.
    Random::seed(99);
    std::map<std::string, int> drawn; // by question and answers
    const int gates = 700;
    for (int i = 0; i < gates; ++i) {
        auto* gate = buildGate();
        auto& s = gate->SelectedSet();
        // The answers belong in the key because two questions occur twice: by question alone the
        // map would hold five entries and not seven.
        drawn[s.Question + s.Answer1 + s.Answer2 + s.Answer3 + s.Answer4]++;
        // The panel takes its gate and buttons with it, so 700 gates do not pile up in the world.
        // It comes after the count because s refers to data inside the gate.
        GameObject::destroyImmediate(panel.get());
    }
    ASSERT_EQ(drawn.size(), 7u);
    for (auto& [set, count] : drawn) {
        EXPECT_GT(count, 60) << set;
        EXPECT_LT(count, 140) << set;
    }
}

TEST_F(CalculatorManagerTest, AGateWithoutAPanelHidesItselfWithAWarning) {
    auto lone = GameObject::create("LoneGate");
    auto* gate = lone->addComponent<CalculatorManager>();
    step();
    // Whatever was logged while a gate without question or buttons started is dropped, so the
    // count below covers the answer alone.
    log.clear();
    gate->ValidateAnswer("Button1");
    EXPECT_FALSE(lone->activeSelf());
    EXPECT_EQ(log.count(LogLevel::Warning), 2u) << "no such button, and no panel";
}

TEST_F(CalculatorManagerTest, LoadsFromSceneData) {
    // The buttons are deliberately not called Button1 to Button4: their order in the list decides
    // which answer they get, and their object names are what LabelOf looks up. C is third in the
    // list and so shows Answer3.
    loadScene(R"({"objects": [{"name": "Calculator", "children": [
        {"name": "Gate", "components": [{"type": "CalculatorManager",
            "Question": "Calculator/Question",
            "Buttons": ["Calculator/A", "Calculator/B", "Calculator/C", "Calculator/D"]}]},
        {"name": "Question"},
        {"name": "A", "children": [{"name": "Label"}]},
        {"name": "B", "children": [{"name": "Label"}]},
        {"name": "C", "children": [{"name": "Label"}]},
        {"name": "D", "children": [{"name": "Label"}]}]}]})");
    step();
    auto* gate = object("Calculator/Gate")->getComponent<CalculatorManager>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->LabelOf("C"), gate->SelectedSet().Answer3);
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

} // namespace
} // namespace wm::test
