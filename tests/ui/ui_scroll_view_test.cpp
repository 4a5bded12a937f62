// Scroll views: normalised position in 0..1 on both axes, content kept inside the view, drags
// that move the content instead of clicking what they started on, and the glide after a flick.

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_scroll_view.h"
#include "ui_fixture.h"

namespace wm::test {
namespace {

// On a 1920x1080 screen (scale 1) the 400x300 view spans x 760..1160, y 390..690; its content
// is a row of ten 100-wide flags, 1000 wide, so it scrolls 600.
std::string listScene(int items, bool inertia) {
    // The flags are joined with a comma before each one but the first, so an items of 0 still
    // leaves a valid, empty children array.
    std::string children;
    for (int i = 0; i < items; ++i)
        children += std::string(i ? "," : "") + R"({"name": "Flag)" + std::to_string(i) +
                    R"(", "components": [{"type": "RectTransform", "size": [100, 100]},
                        {"type": "UiImage"}, {"type": "UiButton"}]})";
    return std::string(
               R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "components": [
        {"type": "RectTransform", "size": [400, 300]},
        {"type": "UiImage", "color": [1, 1, 1, 0.5]},
        {"type": "UiScrollView", "content": "./Content", "vertical": false, "inertia": )") +
           (inertia ? "true" : "false") + R"(}],
       "children": [{"name": "Content", "components": [
          {"type": "RectTransform", "anchor": "left", "pivot": [0, 0.5], "size": [0, 300]},
          {"type": "UiLayoutGroup", "direction": "horizontal"}],
         "children": [)" +
           children + "]}]}]}]}";
}

// Loads the list scene for a test and measures it. The helpers look objects up by path, so load()
// has to run before they are used.
class UiScrollViews : public UiFixture {
protected:
    // Inertia is off unless asked for, so that a drag ends exactly where the pointer did and
    // positions can be checked to the unit.
    void load(int items = 10, bool inertia = false) {
        Application::setScreenSize(1920, 1080);
        loadScene(listScene(items, inertia));
        step(); // the first frame lays the list out
        view = component<UiScrollView>("Canvas/List");
    }
    // Left edge of a flag in canvas units. The flag is found by its name and not by its place in
    // the row, so the result stays right after a reorder.
    float flagLeft(int i) {
        auto* rt = component<RectTransform>("Canvas/List/Content/Flag" + std::to_string(i));
        return rt->canvasFrame()->rect().min.x;
    }
    // Subscribes to the buttons that exist at the time of the call, hence after load(). One shared
    // counter is enough, as the tests only ask whether something was clicked.
    void countClicks() {
        for (auto* b : object("Canvas/List/Content")->getComponentsInChildren<UiButton>())
            b->onClick.subscribe([this] { ++clicked; });
    }
    UiScrollView* view = nullptr;
    int clicked = 0;
};

TEST_F(UiScrollViews, NormalisedPositionPlacesTheContentAndIsClamped) {
    load();
    struct Case {
        Vec2 set;
        float expectX;
        float firstFlagLeft; // canvas units
    };
    // The content shifts left by the clamped x times 600: 0.25 gives 150, so the first flag stands
    // at 610. An x of -1 or 2 ends at 0 or 1, and a y of 7 reads back as 0 because content and
    // view are both 300 high.
    const Case cases[] = {
        {{0.5f, 0}, 0.5f, 760 - 300}, {{1, 0}, 1, 760 - 600},         {{-1, 0}, 0, 760},
        {{2, 0.5f}, 1, 760 - 600},    {{0.25f, 7}, 0.25f, 760 - 150},
    };
    for (auto& c : cases) {
        view->setNormalizedPosition(c.set);
        EXPECT_NEAR(view->normalizedPosition().x, c.expectX, 1e-5f) << c.set.x;
        EXPECT_EQ(view->normalizedPosition().y, 0) << "the content fits the view's height";
        EXPECT_NEAR(flagLeft(0), c.firstFlagLeft, 1e-3f) << c.set.x;
    }
}

TEST_F(UiScrollViews, ADragMovesTheContentWithTheFingerAndClicksNothing) {
    load();
    countClicks();
    std::vector<float> reported;
    view->onValueChanged.subscribe([&](Vec2 p) { reported.push_back(p.x); });
    // Starts on Flag3, which spans x 1060..1160, and goes 200 to the left, so the position is 200
    // / 600 and the first flag moves from 760 to 560. The changes in y have no effect, since the
    // scene turns vertical scrolling off. The finger lifts where it last moved to, so the release
    // adds nothing.
    touchGesture({1100, 540}, {{1050, 560}, {1000, 520}, {900, 540}}, {900, 540});
    EXPECT_NEAR(view->normalizedPosition().x, 200.0f / 600.0f, 1e-4f);
    EXPECT_NEAR(flagLeft(0), 560, 1e-3f);
    EXPECT_EQ(clicked, 0) << "the flag the drag started on is not clicked";
    // Has to stop the test when nothing was reported, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 200.0f / 600.0f, 1e-4f);
}

TEST_F(UiScrollViews, ASmallWobbleIsStillATap) {
    load();
    countClicks();
    // The pointer strays 5 across and 3 up and is released 4 from where it went down, which must
    // count as a click and leave the position at exactly 0.
    pointerGesture({1100, 540}, {{1095, 543}}, {1096, 540});
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(view->normalizedPosition().x, 0);
}

TEST_F(UiScrollViews, DraggingPastTheEndsStopsAtThem) {
    load();
    // Goes 1500 to the left where only 600 can be scrolled. At the end the last flag starts at 760
    // - 600 + 900 = 1060 and ends at the view's edge, 1160.
    pointerGesture({1100, 540}, {{500, 540}, {-400, 540}}, {-400, 540});
    EXPECT_EQ(view->normalizedPosition().x, 1);
    EXPECT_NEAR(flagLeft(9), 1060, 1e-3f) << "the last flag's right edge meets the view's";
    // The way back is 2200 to the right, again further than the content can go, and stops at the
    // start.
    pointerGesture({800, 540}, {{1500, 540}, {3000, 540}}, {3000, 540});
    EXPECT_EQ(view->normalizedPosition().x, 0);
    EXPECT_NEAR(flagLeft(0), 760, 1e-3f);
}

TEST_F(UiScrollViews, ContentThatFitsDoesNotMove) {
    // Two flags are 200 wide in a view of 400, so there is no distance to scroll and the drag has
    // nothing to move.
    load(2);
    pointerGesture({800, 540}, {{600, 540}, {400, 540}}, {400, 540});
    EXPECT_EQ(view->normalizedPosition().x, 0);
    EXPECT_NEAR(flagLeft(0), 760, 1e-3f);
}

TEST_F(UiScrollViews, ContentOutsideTheViewIsNotThereForThePointer) {
    load();
    // Flag 4 lies at x 1160..1260, right of the view's edge.
    EXPECT_FALSE(UiInput::isPointerOverUi({1200, 540}));
    // The same point is tested before and after scrolling: Flag3 covers x 1060..1160 at the start,
    // Flag9 at the end. No frame is stepped in between, so the raycast has to see the new position
    // at once.
    EXPECT_EQ(ui().raycast({1120, 540}).object, object("Canvas/List/Content/Flag3"));
    view->setNormalizedPosition({1, 0});
    EXPECT_EQ(ui().raycast({1120, 540}).object, object("Canvas/List/Content/Flag9"));
}

TEST_F(UiScrollViews, AFlickGlidesOnSlowsDownAndStops) {
    load(10, true);
    input().touchDown(1, {1100, 540});
    step();
    // Moves 20 per frame, 80 in all, which leaves about 520 of the 600 for the glide before the
    // end would stop it.
    for (float x : {1080.f, 1060.f, 1040.f, 1020.f}) {
        input().touchMove(1, {x, 540});
        step();
    }
    input().touchUp(1, {1020, 540});
    step();
    float released = view->normalizedPosition().x;
    float speed = std::abs(view->velocity().x);
    EXPECT_GT(speed, 100) << "a flick leaves the content moving";
    step(10);
    EXPECT_GT(view->normalizedPosition().x, released) << "it glides on the same way";
    EXPECT_LT(std::abs(view->velocity().x), speed) << "and slows down";
    // Long enough for the glide to die out. The velocity must then be exactly 0, not just small,
    // or the content would creep on in the frames below.
    stepSeconds(5);
    EXPECT_EQ(view->velocity().x, 0);
    float rest = view->normalizedPosition().x;
    step(5);
    EXPECT_EQ(view->normalizedPosition().x, rest) << "at rest it stays";
    EXPECT_LE(rest, 1);
}

TEST_F(UiScrollViews, AFingerOnAGlidingListHoldsIt) {
    load(10, true);
    touchGesture({1100, 540}, {{1070, 540}, {1040, 540}, {1010, 540}}, {1010, 540});
    // Without a glide to begin with, the check after the second touch would pass for nothing.
    ASSERT_NE(view->velocity().x, 0);
    // Another finger than the gesture's 3, put down inside the view and not moved: the touch alone
    // has to stop the glide.
    input().touchDown(2, {900, 540});
    step();
    EXPECT_EQ(view->velocity().x, 0);
}

TEST_F(UiScrollViews, ReorderedContentIsLaidOutBeforeScrolling) {
    load();
    view->setNormalizedPosition({1, 0});
    // No frame runs between the reorder and the next call, so setNormalizedPosition itself has to
    // bring the layout up to date. Flag9 then stands at 760 and pushes Flag0 to 860.
    object("Canvas/List/Content/Flag9")->transform().setSiblingIndex(0);
    view->setNormalizedPosition({-1, 0});
    EXPECT_NEAR(flagLeft(9), 760, 1e-3f) << "the moved flag is first at the start";
    EXPECT_NEAR(flagLeft(0), 860, 1e-3f);
}

TEST_F(UiScrollViews, WithoutContentItWarnsOnceAndDoesNothing) {
    Application::setScreenSize(1920, 1080);
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "List", "components": [{"type": "RectTransform", "size": [400, 300]},
                                      {"type": "UiImage"}, {"type": "UiScrollView"}]}]}]})");
    auto* sv = component<UiScrollView>("Canvas/List");
    // Setting the position and dragging are two separate ways to need the content, yet the warning
    // may be logged only once.
    sv->setNormalizedPosition({0.5f, 0.5f});
    pointerGesture({900, 540}, {{700, 540}}, {700, 540});
    EXPECT_EQ(sv->normalizedPosition(), (Vec2{0, 0}));
    EXPECT_EQ(log.countContaining("needs a content child"), 1u);
}

} // namespace
} // namespace wm::test
