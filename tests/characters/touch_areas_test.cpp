// Every character the game ships answers a tap anywhere on its drawing: the talk area covers
// the head, the sounds area the rest, and no part of the drawn outline is dead.

#include "characters/animal_controller.h"
#include "characters/big_vegetable_controller.h"
#include "characters/character_fixture.h"
#include "characters/touch_areas.h"
#include "core/input/swipe_entity_controller.h"
#include "core/input/touch_info.h"
#include "core/input/touch_inspector.h"
#include "platform/objects/game_object.h"
#include "platform/softbody/jelly_sprite.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace wm::test {
namespace {

// The templates of the soft characters (those with the two touch areas).
std::vector<std::string> characterTemplates() {
    std::vector<std::string> out;
    auto dir = std::filesystem::path(MEADOW_SOURCE_SCENES) / "templates";
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that is not valid JSON gives a discarded value, which
        // is skipped like one without children.
        auto j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.contains("children")) continue;
        int areas = 0;
        for (auto& c : j["children"])
            areas += c.value("name", "") == "talkArea" || c.value("name", "") == "soundsArea";
        // The file name without its extension is the template name that load() puts into the
        // scene.
        if (areas == 2) out.push_back(entry.path().stem().string());
    }
    // The directory iterator gives no fixed order; sorting makes the test visit the templates in
    // the same order on each run.
    std::sort(out.begin(), out.end());
    return out;
}

// Counts how many edges a ray going right from p crosses; an odd count means inside. For the
// square (0,0), (2,0), (2,2), (0,2) and p (1,1), the left edge crosses at x 0, which is not right
// of p, and the right edge at x 2, which is: one crossing, so inside. An empty polygon gives
// false.
bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        // The first half is true only when the edge's ends lie on different sides of p.y, so the
        // division is never reached for a horizontal edge.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

class CharacterTouchAreas : public CharacterFixture {
protected:
    void load(const std::string& name) {
        loadCharacters({fmt::format(R"({{"name": "{}", "template": "{}", "position": [0, -2]}})",
                                    name, name)});
        settle(1);
        auto* swipe = object(name)->getComponent<SwipeEntityController>();
        ASSERT_NE(swipe, nullptr);
        points_.bind(swipe);
        // Only where the touches land counts here: no reaction moves the body between them.
        if (auto* animal = object(name)->getComponent<AnimalController>())
            animal->setEnabled(false);
        if (auto* vegetable = object(name)->getComponent<BigVegetableController>())
            vegetable->setEnabled(false);
        // The test calls load once per template, so the handler of the previous one is removed
        // before a new one is added.
        TouchInspector::OnTouch.unsubscribe(subscription_);
        // The name is captured by value because the handler outlives this call.
        subscription_ = TouchInspector::OnTouch.subscribe([this, name](TouchInfo& t) {
            auto* character = object(name);
            // Only the start of a touch is recorded, so the later phases of the same touch cannot
            // overwrite the result.
            if (t.Phase != TouchPhase::Began || !character) return;
            last_ = TouchAreas::of(character->transform(), points_, t);
        });
    }
    // The handler keeps a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { TouchInspector::OnTouch.unsubscribe(subscription_); }

    // The areas a finger coming down at `world` finds; none off the character.
    std::optional<TouchAreas> touchAt(Vec2 world) {
        // Without the reset, a touch that reaches no handler would return the areas of the touch
        // before it.
        last_.reset();
        input().touchDown(0, pixelOf(world));
        step();
        input().touchUp(0, pixelOf(world));
        step(2);
        return last_;
    }

    JellyPoints points_;
    std::optional<TouchAreas> last_;
    int subscription_ = 0;
};

TEST_F(CharacterTouchAreas, EveryPointOfTheDrawnOutlineFindsTheHeadOrTheBody) {
    auto names = characterTemplates();
    // The lower bound keeps the test from passing with few or no templates to try.
    ASSERT_GE(names.size(), 20u);
    for (auto& name : names) {
        SCOPED_TRACE(name);
        load(name);
        auto* jelly = object(name)->getComponent<JellySprite>();
        Vec2 c = jelly->centerWorld();
        std::vector<Vec2> outline = jelly->ringWorld();
        float top = c.y, bottom = c.y, right = c.x;
        for (auto p : outline) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
            right = std::max(right, p.x);
        }
        int dead = 0, tried = 0;
        // The outline, a little inside its rim, all the way round, and a grid within it.
        std::vector<Vec2> samples;
        // Each rim point is pulled 12% towards the centre: one 2 units to its right is tried at
        // 1.76.
        for (auto p : outline)
            samples.push_back(c + (p - c) * 0.88f);
        // The steps are -0.8, -0.4, 0, 0.4 and 0.8 on both axes, 25 points in all. The limit of
        // 0.81 leaves room for rounding in the float sum, which could otherwise drop the last
        // step.
        for (float fx = -0.8f; fx <= 0.81f; fx += 0.4f)
            for (float fy = -0.8f; fy <= 0.81f; fy += 0.4f) {
                // The right and top extents serve for both directions, so a point may fall outside
                // an uneven outline; inside() filters those out.
                Vec2 p{c.x + fx * (right - c.x), c.y + fy * (top - c.y)};
                if (inside(outline, p)) samples.push_back(p);
            }
        for (auto p : samples) {
            ++tried;
            auto areas = touchAt(p);
            if (!areas || (!areas->head && !areas->body)) {
                ++dead;
                ADD_FAILURE() << "dead at " << p.x - c.x << ", " << p.y - c.y;
            } else if (p.y > top - 0.15f * (top - bottom)) {
                // With the top at 3 and the bottom at -1 the margin is 0.15 * 4 = 0.6: points
                // above 2.4 must find the head, points below -0.4 the body alone, and in between
                // either will do.
                EXPECT_TRUE(areas->head) << "the top of the head talks, at x " << p.x - c.x;
            } else if (p.y < bottom + 0.15f * (top - bottom)) {
                EXPECT_TRUE(areas->body && !areas->head) << "the bottom plays a sound";
            }
        }
        EXPECT_EQ(dead, 0) << "of " << tried;
    }
}

} // namespace
} // namespace wm::test
