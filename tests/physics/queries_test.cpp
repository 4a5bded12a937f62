// Hit tests: which colliders a point or a ray finds, and in which order.

#include "physics/physics_scene.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace wm::test {
namespace {

// Tests points and rays against three colliders laid along the x axis: Wide covers -5 to 5, the
// trigger Zone 1 to 3 and Far 5.5 to 6.5. The queries return lists, which names turns into object
// names in the same order, so a comparison checks the order as well as the set.
class Queries : public PhysicsFixture {
protected:
    void SetUp() override {
        loadScene(sceneWith(
            {R"({"name": "Wide", "components": [{"type": "BoxCollider2D", "size": [10, 1]}]})",
             R"({"name": "Zone", "position": [2, 0], "components": [{"type": "CircleCollider2D", "radius": 1, "isTrigger": true}]})",
             R"({"name": "Far", "position": [6, 0], "components": [{"type": "CircleCollider2D", "radius": 0.5}]})"}));
    }
    static std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs)
            out.push_back(c->gameObject().name());
        return out;
    }
    static std::vector<std::string> names(const std::vector<RaycastHit2D>& hs) {
        std::vector<std::string> out;
        for (auto& h : hs)
            out.push_back(h.collider->gameObject().name());
        return out;
    }
};

TEST_F(Queries, OverlapPointFindsEveryColliderThereTriggersIncludedInCreationOrder) {
    EXPECT_EQ(names(Physics2D::overlapPointAll({2, 0})),
              (std::vector<std::string>{"Wide", "Zone"}));
    // At height 0.8 the point is over the box, whose top is at 0.5, yet inside the circle of
    // radius 1.
    EXPECT_EQ(names(Physics2D::overlapPointAll({2, 0.8f})), (std::vector<std::string>{"Zone"}));
    EXPECT_TRUE(Physics2D::overlapPointAll({0, 3}).empty());
    EXPECT_TRUE(Physics2D::overlapPointAll({NAN, 0}).empty());
}

TEST_F(Queries, RayCastFindsAllAlongTheRayNearestFirstAndThoseAtItsStart) {
    auto hits = Physics2D::raycastAll({0, 0.8f}, {1, 0});
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Zone"})) << "above the wide box";
    hits = Physics2D::raycastAll({-3, 0}, {1, 0});
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Wide", "Zone", "Far"}));
    EXPECT_EQ(hits[0].distance, 0) << "the ray starts inside the wide box";
    // The ray enters Zone at x = 1, which is 1 - (-3) = 4 from its start.
    EXPECT_NEAR(hits[1].distance, 4, 1e-3f);
    EXPECT_NEAR(hits[2].point.x, 5.5f, 1e-3f);
    // A length of 6 ends the ray at x = 3, short of Far at 5.5.
    EXPECT_EQ(names(Physics2D::raycastAll({-3, 0}, {1, 0}, 6)),
              (std::vector<std::string>{"Wide", "Zone"}));
}

TEST_F(Queries, ARayWithoutDirectionFindsWhatContainsItsOrigin) {
    // With no direction the ray shrinks to a point, and (2, 0) lies in both Wide and Zone.
    EXPECT_EQ(names(Physics2D::raycastAll({2, 0}, {0, 0})),
              (std::vector<std::string>{"Wide", "Zone"}));
}

} // namespace
} // namespace wm::test
