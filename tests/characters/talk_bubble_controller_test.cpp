// Talk bubbles: hidden until shown, one shown in the scene at a time, and a tap on a shown
// bubble says its voice line in the current language.

#include "characters/character_fixture.h"
#include "characters/talk_bubble_controller.h"
#include "core/settings/global_settings.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_settings.h"

namespace wm::test {
namespace {

// Runs talk bubbles in a loaded scene through Show, Hide and taps, and checks their visibility,
// their animator state, the shared ActiveInstance and the voice lines played. This function writes
// the scene text for one owner with a talkBubble child; the doubled braces come out of fmt as
// single ones, and the plain pairs take the name, the x position and the line. The fixture loads
// two such owners, so a test can see what showing or hiding one bubble does to the other.
std::string speaker(const std::string& name, float x, const std::string& line) {
    return fmt::format(R"({{"name": "{}", "position": [{}, 0], "children": [
      {{"name": "talkBubble", "components": [
        {{"type": "Animator", "controller": "TalkBubble"}},
        {{"type": "TalkBubbleController", "Talks": "{}"}},
        {{"type": "BoxCollider2D", "isTrigger": true, "size": [1.2, 1.0]}},
        {{"type": "Taggable", "Tags": ["talkBubble"]}}]}}]}})",
                       name, x, line);
}

class TalkBubbles : public CharacterFixture {
protected:
    void SetUp() override {
        // The language is a static and one test leaves it at French, so it is set again before
        // each test.
        GlobalSettings::CurrentLanguage = LanguageEnum::English;
        // The bubbles are 6 units apart and their colliders 1.2 wide, so a tap on one cannot touch
        // the other.
        loadCharacters({speaker("Cow", -3, "cow"), speaker("Pig", 3, "pig")});
        step();
    }
    TalkBubbleController& bubble(const std::string& who) {
        return *object(who + "/talkBubble")->getComponent<TalkBubbleController>();
    }
    bool shown(const std::string& who) { return isActive(who + "/talkBubble"); }
    TalkBubbleController* active() { return TalkBubbleController::ActiveInstance.get(); }
    void showAndWait(const std::string& who) {
        // Forget lets the task run on without being awaited; the 0.55 s that follow take it just
        // past the 500 ms pop.
        bubble(who).Show().Forget();
        stepSeconds(0.55);
    }
    void tapBubble(const std::string& who) { tapAt(pixelOf(who + "/talkBubble")); }
};

TEST_F(TalkBubbles, ABubbleStartsHidden) {
    EXPECT_FALSE(shown("Cow"));
    EXPECT_FALSE(shown("Pig"));
    EXPECT_EQ(active(), nullptr);
}

TEST_F(TalkBubbles, ShowPopsInAndBecomesTheActiveBubbleAfter500Ms) {
    // Show makes the bubble visible and starts its animation before it first waits, so both are
    // checked without a step. ActiveInstance is set only later.
    Task<> show = bubble("Cow").Show();
    EXPECT_TRUE(shown("Cow"));
    EXPECT_TRUE(object("Cow/talkBubble")->getComponent<Animator>()->isPlaying("In"));
    EXPECT_EQ(active(), nullptr);
    // The two waits bracket the 500 ms mark: at 0.45 s the task must still be running, at 0.55 s
    // it must be done.
    stepSeconds(0.45);
    EXPECT_FALSE(show.isCompleted());
    stepSeconds(0.1);
    EXPECT_TRUE(show.isCompleted());
    EXPECT_EQ(active(), &bubble("Cow"));
}

TEST_F(TalkBubbles, ShowingAnotherBubblePopsTheFirstOut) {
    showAndWait("Cow");
    // Showing Pig starts Cow's exit in the same call, so both bubbles are visible until the pops
    // end.
    bubble("Pig").Show().Forget();
    EXPECT_TRUE(shown("Cow")) << "both pop at the same time";
    EXPECT_TRUE(object("Cow/talkBubble")->getComponent<Animator>()->isPlaying("Out"));
    EXPECT_TRUE(shown("Pig"));
    stepSeconds(0.55);
    EXPECT_FALSE(shown("Cow"));
    EXPECT_TRUE(shown("Pig"));
    EXPECT_EQ(active(), &bubble("Pig"));
}

TEST_F(TalkBubbles, ShowingTheActiveBubbleAgainChangesNothing) {
    showAndWait("Cow");
    Task<> again = bubble("Cow").Show();
    // Show on the active bubble returns a task that is already complete and does not replay the In
    // animation.
    EXPECT_TRUE(again.isCompleted());
    EXPECT_FALSE(object("Cow/talkBubble")->getComponent<Animator>()->isPlaying("In"));
    EXPECT_EQ(active(), &bubble("Cow"));
}

TEST_F(TalkBubbles, HidingAHiddenBubbleOnlyClearsTheActiveOne) {
    showAndWait("Cow");
    // Pig was never shown, so its Hide has nothing to wait for. It still clears the shared
    // ActiveInstance, although that pointed to Cow, and Cow's bubble stays visible.
    Task<> hide = bubble("Pig").Hide();
    EXPECT_TRUE(hide.isCompleted());
    EXPECT_EQ(active(), nullptr);
    EXPECT_TRUE(shown("Cow"));
    EXPECT_FALSE(shown("Pig"));
}

TEST_F(TalkBubbles, HidePopsOutIn500Ms) {
    showAndWait("Cow");
    Task<> hide = bubble("Cow").Hide();
    // Hide clears ActiveInstance at once, while the bubble itself stays visible until the pop out
    // has finished.
    EXPECT_EQ(active(), nullptr);
    stepSeconds(0.45);
    EXPECT_TRUE(shown("Cow"));
    stepSeconds(0.1);
    EXPECT_TRUE(hide.isCompleted());
    EXPECT_FALSE(shown("Cow"));
}

TEST_F(TalkBubbles, TappingAShownBubbleSaysItsLineInTheCurrentLanguage) {
    struct Case {
        LanguageEnum language;
        const char* clip;
    };
    // The clip name is the bubble's Talks value, an underscore and the language in lower case: cow
    // with Polish gives Talks/cow_polish.
    for (auto c : {Case{LanguageEnum::English, "Talks/cow_english"},
                   Case{LanguageEnum::Polish, "Talks/cow_polish"},
                   Case{LanguageEnum::French, "Talks/cow_french"}}) {
        SCOPED_TRACE(c.clip);
        GlobalSettings::CurrentLanguage = c.language;
        // played() is compared as a whole list, so the previous round's clip has to be cleared
        // first.
        recorder().clearPlays();
        showAndWait("Cow");
        tapBubble("Cow");
        EXPECT_EQ(played(), std::vector<std::string>{c.clip});
        EXPECT_TRUE(object("Cow/talkBubble")->getComponent<Animator>()->isPlaying("Saying"));
        stepSeconds(4);
        EXPECT_FALSE(bubble("Cow").isSaying());
    }
}

TEST_F(TalkBubbles, ATapWhileSayingSaysNothingMore) {
    showAndWait("Cow");
    tapBubble("Cow");
    stepSeconds(0.5);
    tapBubble("Cow");
    EXPECT_EQ(playsOf("Talks/cow_english"), 1);
    // This is 1.7 s after the first tap. The ASSERT below confirms that the line has ended, so the
    // third tap really tests a fresh start.
    stepSeconds(1.2);
    ASSERT_FALSE(bubble("Cow").isSaying());
    tapBubble("Cow");
    EXPECT_EQ(playsOf("Talks/cow_english"), 2);
}

TEST_F(TalkBubbles, AHiddenBubbleIsNotTapped) {
    tapBubble("Cow");
    EXPECT_TRUE(played().empty());
}

TEST_F(TalkBubbles, ATapAlsoOnAHighPriorityShapeIsLeftToIt) {
    PhysicsSettings::instance().defineTag("highPriorityTouchShapes");
    auto shape = GameObject::create("Shape");
    shape->setTag("highPriorityTouchShapes");
    // The shape sits exactly on the bubble, so one tap hits both colliders and only the tag
    // decides which of them gets it.
    shape->transform().setPosition(object("Cow/talkBubble")->transform().position());
    shape->addComponent<BoxCollider2D>()->setTrigger(true);
    showAndWait("Cow");
    tapBubble("Cow");
    EXPECT_TRUE(played().empty());
}

} // namespace
} // namespace wm::test
