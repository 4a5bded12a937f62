// The touch inspector: touches (or the pointer) in, TouchInfo records and the class-wide events
// out, frame by frame.

#include "core/input/taggable.h"
#include "core/input/touch_inspector.h"
#include "core/input/touch_recorder.h"
#include "physics/physics_scene.h"

namespace wm::test {
namespace {

// The standard inspector with its default settings. One test replaces it to switch the use of tags
// off.
const std::string kInspector =
    R"({"name": "TouchInspector", "components": [{"type": "TouchInspector"}]})";

// A plain box of 2 by 2 units centred on the given point. The extra text goes between the position
// and the components, so it must begin with a comma or be empty.
std::string box(const std::string& name, Vec2 at, const std::string& extra = "") {
    return fmt::format(
        R"({{"name": "{}", "position": [{}, {}]{}, "components": [{{"type": "BoxCollider2D", "size": [2, 2]}}]}})",
        name, at.x, at.y, extra);
}

// The same box with a single Taggable tag, for tests in which tags decide between boxes that
// overlap.
std::string tagged(const std::string& name, Vec2 at, const std::string& tag) {
    return fmt::format(R"({{"name": "{}", "position": [{}, {}], "components": [
        {{"type": "BoxCollider2D", "size": [2, 2]}}, {{"type": "Taggable", "Tags": ["{}"]}}]}})",
                       name, at.x, at.y, tag);
}

class Touches : public PhysicsFixture {
protected:
    // The list is taken by value, so adding the inspector does not change a caller's case table.
    // The step lets the inspector start before the first touch arrives.
    void scene(std::vector<std::string> objects, const std::string& inspector = kInspector) {
        objects.push_back(inspector);
        loadScene(sceneWith(objects));
        step();
    }
    InstanceId id(const std::string& path) { return object(path)->transform().instanceId(); }
    // Finger down at `from`, one move a frame by `leg` pixels, `legs` times, then up where it is.
    void drag(Vec2 from, Vec2 leg, int legs, int finger = 0) {
        // A frame is run after every input change, so a drag of n legs takes n + 2 frames and each
        // leg is seen as a move of its own.
        input().touchDown(finger, from);
        step();
        Vec2 p = from;
        for (int i = 0; i < legs; ++i) {
            p += leg;
            input().touchMove(finger, p);
            step();
        }
        input().touchUp(finger, p);
        step();
    }
    // Records the class-wide events from the moment the fixture is built. It stays the same across
    // scene loads, so tests that loop over cases clear its events themselves.
    TouchRecorder rec;
};

TEST_F(Touches, ATapRaisesTouchBeganThenEndedWithTheHitsAndIsOnlyAClick) {
    scene({box("Cow", {0, 0})});
    // Points at the inspector's own record, which outlasts the event. That is why it can still be
    // read after the tap is over.
    TouchInfo* seen = nullptr;
    int sub = TouchInspector::OnTouch.subscribe([&](TouchInfo& t) { seen = &t; });
    tap(toScreen({0.5f, 0.5f}));
    // The handler holds a reference to a local variable while the event belongs to the class, so
    // it must be removed before the test returns.
    TouchInspector::OnTouch.unsubscribe(sub);
    EXPECT_EQ(rec.sequence(), "touch:Began touch:Ended");
    auto& end = rec.events.back();
    EXPECT_EQ(end.start, std::vector<InstanceId>{id("Cow")});
    EXPECT_EQ(end.end, std::vector<InstanceId>{id("Cow")});
    EXPECT_FALSE(end.isSwipe);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->WasOnlyClicked(object("Cow")->transform()));
    // The record counts as a click only for an object that was under the finger.
    EXPECT_FALSE(seen->WasOnlyClicked(object("TouchInspector")->transform()));
}

TEST_F(Touches, APathBecomesASwipeOneLegAfterItPassesTheThreshold) {
    // The path is the sum of the steps on both axes and must be more than 20 pixels. Five legs of
    // 7 reach 21 on the third move, but a move looks at the path behind it, so only the fourth and
    // fifth raise a moving event. Three legs of (3, 4) are 15 pixels in a straight line, yet they
    // count as 21 and make a swipe.
    struct Case {
        Vec2 leg;
        int legs;
        int moving; // OnSwipeMoving events
        bool swipe; // OnSwipe at the end
    } cases[] = {
        {{5, 0}, 4, 0, false}, // 20 px exactly: no swipe
        {{7, 0}, 3, 0, true},  // 21 px: the end sees it
        {{7, 0}, 5, 2, true},  // moves 4 and 5 see more than 20 px behind them
        {{3, 4}, 3, 0, true},  // totals add both axes: 9 + 12
        {{0, 0}, 8, 0, false}, // a finger that stays put
    };
    scene({});
    for (auto& c : cases) {
        rec.events.clear();
        drag({300, 300}, c.leg, c.legs);
        EXPECT_EQ(rec.count("moving"), c.moving) << c.leg.x << "," << c.leg.y << " x" << c.legs;
        EXPECT_EQ(rec.count("swipe"), c.swipe ? 1 : 0)
            << c.leg.x << "," << c.leg.y << " x" << c.legs;
        // Swipe or not, each touch gives one Began and one Ended.
        EXPECT_EQ(rec.count("touch"), 2);
        EXPECT_EQ(rec.events.back().name, "touch") << "the touch end comes last";
        EXPECT_EQ(rec.events.back().isSwipe, c.swipe);
    }
}

TEST_F(Touches, DirectionTakesTheAxisFromThePathAndTheSenseFromTheNetMove) {
    // The axis with the longer path wins, and the sign of the net move gives the sense. In the
    // third case the vertical path is 145 pixels while the net move is 60 - 85 = -25, hence Down.
    // The single change there is the turn from Up to Down; going up first changes nothing, because
    // Up was already stored.
    struct Case {
        std::vector<Vec2> legs;
        DirectionEnum direction;
        int changes;
    } cases[] = {
        {{{10, 10}, {10, 10}, {10, 10}}, DirectionEnum::Right, 1}, // a tie is horizontal
        {{{-10, 0}, {-10, 0}, {-10, 0}}, DirectionEnum::Left, 1},
        {{{0, 30}, {0, 30}, {0, -40}, {0, -40}, {0, -5}}, DirectionEnum::Down, 1}, // up, then below
        {{{0, 30}, {0, 30}}, DirectionEnum::Up, 0}, // Up is also the stored start value
    };
    scene({});
    for (auto& c : cases) {
        rec.events.clear();
        // The same finger is used for all cases, so they share one record. Its count of changes
        // starts again with each touch, while its direction does not.
        input().touchDown(3, {400, 400});
        step();
        Vec2 p{400, 400};
        for (auto leg : c.legs) {
            p += leg;
            input().touchMove(3, p);
            step();
        }
        input().touchUp(3, p);
        step();
        auto& swipe = rec.last("swipe");
        EXPECT_EQ(swipe.direction, c.direction) << c.legs.size() << " legs";
        EXPECT_EQ(swipe.directionChanges, c.changes) << c.legs.size() << " legs";
        // Direction carries over to the next touch of the finger: reset it for the next case.
        input().touchDown(3, {400, 400});
        step();
        // Sixty pixels up and then ten more: the second move is needed because the swipe is
        // noticed one move after the threshold, and that sets the direction back to Up.
        input().touchMove(3, {400, 460});
        step();
        input().touchMove(3, {400, 470});
        step();
        input().touchUp(3, {400, 470});
        step();
    }
}

TEST_F(Touches, SingleTouchPriorityTagsNarrowTheHitList) {
    // The boxes are 2 units wide and at most 1 apart, so each covers the tap at (0.2, 0.2). The
    // lowest singleTouch number wins and is then the only hit: 3 beats 5, and either beats an
    // untagged box. A tag of another kind narrows nothing, so both objects stay.
    struct Case {
        std::vector<std::string> objects;
        std::vector<std::string> hits;
    } cases[] = {
        {{tagged("Top", {0, 0}, "singleTouch_p0"), box("Plain", {0.5f, 0})}, {"Top"}},
        {{tagged("Three", {0, 0}, "singleTouch_p3"), tagged("Five", {0.5f, 0}, "singleTouch_p5"),
          box("Plain", {-0.5f, 0})},
         {"Three"}},
        {{tagged("Five", {0, 0}, "singleTouch_p5"), box("Plain", {0.5f, 0})}, {"Five"}},
        {{tagged("Eater", {0, 0}, "canDance"), box("Plain", {0.5f, 0})}, {"Eater", "Plain"}},
    };
    for (auto& c : cases) {
        rec.events.clear();
        scene(c.objects);
        tap(toScreen({0.2f, 0.2f}));
        // The ids are looked up after the scene is loaded, since the objects are created anew for
        // each case. The comparison includes order, which is that of the objects in the scene.
        std::vector<InstanceId> want;
        for (auto& h : c.hits)
            want.push_back(id(h));
        EXPECT_EQ(rec.events.front().start, want) << c.hits.front();
        EXPECT_EQ(rec.events.back().end, want) << c.hits.front();
    }
}

TEST_F(Touches, WithoutTaggableTheHitListIsNeverNarrowed) {
    // The same two boxes as in the first case above, where Top alone was left. With UseTaggable
    // off, both remain.
    scene(
        {tagged("Top", {0, 0}, "singleTouch_p0"), box("Plain", {0.5f, 0})},
        R"({"name": "TouchInspector", "components": [{"type": "TouchInspector", "UseTaggable": false}]})");
    tap(toScreen({0.2f, 0.2f}));
    EXPECT_EQ(rec.events.front().start, (std::vector<InstanceId>{id("Top"), id("Plain")}));
}

TEST_F(Touches, TheIgnoreRaycastLayerIsLeftOutOfHitLists) {
    // Both boxes lie under the tap, so the layer alone explains why Shy is missing.
    scene({box("Shy", {0, 0}, R"(, "layer": 2)"), box("Plain", {0.5f, 0})});
    tap(toScreen({0.2f, 0.2f}));
    EXPECT_EQ(rec.events.front().start, std::vector<InstanceId>{id("Plain")});
}

TEST_F(Touches, TheEndHitListFollowsTheFingerAndTheStartOneStays) {
    scene({box("A", {-3, 0}), box("B", {3, 0})});
    // One world unit is 72 pixels, so six legs carry the finger from the centre of A at -3 to the
    // centre of B at 3.
    drag(toScreen({-3, 0}), {72, 0}, 6);
    EXPECT_EQ(rec.last("touch").start, std::vector<InstanceId>{id("A")});
    EXPECT_EQ(rec.last("touch").end, std::vector<InstanceId>{id("B")});
    EXPECT_EQ(rec.last("moving").end, std::vector<InstanceId>{id("B")}) << "renewed on every move";
}

class SwipeBreak : public Touches {
protected:
    // Each new touch is given an allowance of 250 milliseconds, set while its Began event is being
    // raised and therefore before the finger can lift.
    SwipeBreak() {
        allow_ = TouchInspector::OnTouch.subscribe([](TouchInfo& t) {
            if (t.Phase == TouchPhase::Began) t.SetSwipeBreakDelay(250);
        });
    }
    // The event is shared by the whole class, so a handler left behind would give the allowance to
    // touches in other tests too.
    ~SwipeBreak() override { TouchInspector::OnTouch.unsubscribe(allow_); }
    // Five moves of 10 pixels make a clear swipe of 50. The position is passed by reference so the
    // caller can put the finger down again exactly where it was lifted.
    void swipeAndLift(Vec2& p, int finger = 0) {
        input().touchDown(finger, p);
        step();
        for (int i = 0; i < 5; ++i) {
            p += Vec2{10, 0};
            input().touchMove(finger, p);
            step();
        }
        input().touchUp(finger, p);
        step();
    }
    int allow_ = 0;
};

TEST_F(SwipeBreak, AShortLiftGoesOnAsTheSameSwipe) {
    scene({});
    Vec2 p{200, 300};
    swipeAndLift(p);
    EXPECT_EQ(rec.sequence().find("swipe"), std::string::npos) << "the end is held back";
    stepSeconds(0.1);
    input().touchDown(0, p); // down again within the allowance: not a new touch
    step();
    // Putting the finger down does not settle the matter by itself; this move shows that the swipe
    // goes on.
    p += Vec2{10, 0};
    input().touchMove(0, p); // and its move clears the pending break
    step();
    EXPECT_EQ(rec.count("touch"), 1) << rec.sequence();
    EXPECT_EQ(rec.count("swipe"), 0);
    for (int i = 0; i < 3; ++i) {
        p += Vec2{10, 0};
        input().touchMove(0, p);
        step();
    }
    input().touchUp(0, p);
    step();
    // Measured from the second lift. If the pending end of the first lift were still running, the
    // event would come too early.
    double lifted = now();
    // The limit of one second keeps a missing end from turning into an endless loop.
    while (rec.count("touch") < 2 && now() < lifted + 1)
        step();
    // The tolerance of 0.034 is two frames at 60 frames a second, since the end can only be
    // noticed on a frame.
    EXPECT_NEAR(now() - lifted, 0.25, 0.034) << "the end comes the allowance after the last lift";
    EXPECT_EQ(rec.events.back().name, "touch");
    EXPECT_EQ(rec.events[rec.events.size() - 2].name, "swipe");
    EXPECT_EQ(rec.count("swipe"), 1);
    // Nine moves of 10 pixels: five before the lift, one straight after it and three more. The
    // lift does not start the count again.
    EXPECT_NEAR(rec.events.back().totalDistance, 90, 1e-3f) << "one swipe over the whole path";
}

TEST_F(SwipeBreak, WithoutANewTouchTheHeldEndArrivesAfterTheAllowance) {
    scene({});
    Vec2 p{200, 300};
    swipeAndLift(p);
    double lifted = now();
    // Cleared here so that the check at the end counts only what is logged after the lift.
    log.clear();
    while (rec.count("touch") < 2 && now() < lifted + 1)
        step();
    EXPECT_NEAR(now() - lifted, 0.25, 0.034);
    // Two moving events fit five moves of 10 pixels: the path is exactly 20 after the second,
    // passes the threshold on the third, and is seen by the fourth and fifth. The swipe event
    // comes before the touch end.
    EXPECT_EQ(rec.sequence(), "touch:Began moving moving swipe touch:Ended");
    EXPECT_EQ(log.countContaining("End"), 1u);
}

TEST_F(SwipeBreak, APointerBreakIsLogged) {
    scene({});
    input().pointerDown({200, 300});
    step();
    // Four moves of 10 pixels are the fewest that make the swipe visible before the lift: the
    // third passes 20 and the fourth sees it.
    for (int i = 1; i <= 4; ++i) {
        input().pointerMove({200.0f + 10 * float(i), 300});
        step();
    }
    log.clear();
    input().pointerUp({240, 300});
    step();
    EXPECT_EQ(log.countContaining("Break"), 1u);
}

TEST_F(Touches, ThePointerStandsInForAFingerAndReportsMovedWhileHeld) {
    scene({box("Cow", {0, 0})});
    std::vector<TouchPhase> phasesAfterPress;
    int sub = TouchInspector::OnTouch.subscribe([&](TouchInfo& t) {
        if (t.Phase == TouchPhase::Began) phasesAfterPress.push_back(t.Phase);
    });
    input().pointerDown(toScreen({0, 0}));
    step();
    TouchInspector::OnTouch.unsubscribe(sub);
    // The pointer's record is kept under finger id -1. The reference is to the live record, so the
    // checks below see it change from frame to frame.
    auto& record = object("TouchInspector")->getComponent<TouchInspector>()->GetOrAddTouchInfo(-1);
    EXPECT_EQ(rec.sequence(), "touch:Began");
    EXPECT_EQ(rec.events.front().fingerId, -1);
    EXPECT_EQ(record.Phase, TouchPhase::Moved) << "the press frame runs the held step too";
    step(3); // held without motion: still Moved
    EXPECT_EQ(record.Phase, TouchPhase::Moved);
    input().pointerUp(toScreen({0, 0}));
    step();
    EXPECT_EQ(rec.sequence(), "touch:Began touch:Ended");
    // Holding for several frames does not turn a press into anything but a click as long as the
    // pointer stays put.
    EXPECT_TRUE(record.WasOnlyClicked(object("Cow")->transform()));
}

TEST_F(Touches, FingersHideThePointer) {
    scene({});
    // Finger and pointer go down before the same frame, and only the finger is reported.
    input().touchDown(0, {100, 100});
    input().pointerDown({500, 500});
    step();
    EXPECT_EQ(rec.sequence(), "touch:Began");
    EXPECT_EQ(rec.events.front().fingerId, 0);
}

TEST_F(Touches, ACanceledTouchRaisesNoEnd) {
    scene({});
    input().touchDown(1, {100, 100});
    step();
    input().touchCancel(1);
    // The extra frames give a late end time to appear, so its absence means it was dropped and not
    // merely delayed.
    step(3);
    EXPECT_EQ(rec.sequence(), "touch:Began");
}

TEST_F(Touches, RecordsAreKeptPerFingerAndReusedWithTheirAllowance) {
    scene({});
    auto* inspector = object("TouchInspector")->getComponent<TouchInspector>();
    input().touchDown(4, {100, 100});
    step();
    // The address is kept so that the check below can tell a reused record from a new one with
    // equal values.
    TouchInfo* first = &inspector->GetOrAddTouchInfo(4);
    first->SetSwipeBreakDelay(80);
    input().touchUp(4, {100, 100});
    step();
    input().touchDown(4, {300, 100});
    step();
    EXPECT_EQ(&inspector->GetOrAddTouchInfo(4), first);
    EXPECT_EQ(first->AllowSwipeBreaksLessThanMs, 80) << "not reset by a new touch";
    // The new touch renews the start position of the record while its allowance stays, so a
    // handler that wants another value has to set it again.
    EXPECT_EQ(first->StartPosition, Vec3(300, 100, 0));
}

TEST_F(Touches, TheClassWideEventsOutliveASceneChange) {
    scene({box("Cow", {0, 0})});
    tap(toScreen({0, 0}));
    ASSERT_EQ(rec.count("touch"), 2);
    // The recorder is not subscribed again, so the count can reach 2 + 2 = 4 only if the events do
    // not belong to one inspector.
    scene({box("Pig", {2, 0})}); // a new scene with its own inspector
    tap(toScreen({2, 0}));
    EXPECT_EQ(rec.count("touch"), 4) << "the same events, raised by the new inspector";
    EXPECT_EQ(rec.events.back().start, std::vector<InstanceId>{id("Pig")});
}

TEST_F(Touches, AHandlerMayDestroyTheInspectorMidFrame) {
    scene({});
    // The inspector is removed while it is still raising the event. The second finger leaves it
    // with more input in that frame, so it must cope with being gone when the handler returns.
    int sub = TouchInspector::OnTouch.subscribe(
        [&](TouchInfo&) { GameObject::destroyImmediate(object("TouchInspector")); });
    input().touchDown(0, {10, 10});
    input().touchDown(1, {20, 10});
    step(2);
    TouchInspector::OnTouch.unsubscribe(sub);
    // How the second finger is treated is left open; the test asks for the first event and for
    // getting through both frames.
    EXPECT_GE(rec.count("touch"), 1);
}

} // namespace
} // namespace wm::test
