// One object with several components of a type (a chassis with a wheel joint per wheel): each
// entry of its list is its own component, template overrides merge by position, and a reference
// picks one of them with "#n".

#include "harness/scene_fixture.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/wheel_joint2d.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace wm::test {
namespace {

// A component whose only field points at a wheel joint.
class TestJointPointer : public Component {
public:
    Ref<WheelJoint2D> Joint;
};
using JointPointer = TestJointPointer;

WM_REGISTER_COMPONENT(TestJointPointer, [](auto& t) { t.field("Joint", &TestJointPointer::Joint); })

class SeveralComponents : public SceneFixture {};

const char* kCar = R"({"name": "Car", "components": [
    {"type": "Rigidbody2D"},
    {"type": "WheelJoint2D", "motorSpeed": 10},
    {"type": "WheelJoint2D", "motorSpeed": 20}]})";

TEST_F(SeveralComponents, EachEntryOfATypeIsItsOwnComponentAndAReferencePicksOneByIndex) {
    struct Case {
        const char* ref;
        float speed;
    } cases[] = {{"Car", 10}, {"Car#0", 10}, {"Car#1", 20}};
    for (auto c : cases) {
        loadScene(
            std::string(R"({"objects": [)") + kCar +
            R"(, {"name": "Pointer", "components": [{"type": "TestJointPointer", "Joint": ")" +
            c.ref + R"("}]}]})");
        ASSERT_EQ(object("Car")->getComponents<WheelJoint2D>().size(), 2u);
        auto* joint = object("Pointer")->getComponent<JointPointer>()->Joint.get();
        ASSERT_NE(joint, nullptr) << c.ref;
        EXPECT_EQ(joint->motorSpeed(), c.speed) << c.ref;
    }
}

TEST_F(SeveralComponents, AnIndexPastTheComponentsOrNotANumberFailsTheLoadWithOneLine) {
    for (const char* ref : {"Car#2", "Car#x", "Car#"}) {
        auto op = runtime().scenes().loadSceneFromText(
            "Broken",
            std::string(R"({"objects": [)") + kCar +
                R"(, {"name": "Pointer", "components": [{"type": "TestJointPointer", "Joint": ")" +
                ref + R"("}]}]})");
        runtime().scenes().update();
        EXPECT_TRUE(op->failed()) << ref;
    }
}

TEST_F(SeveralComponents, AnOverrideOfATemplateMergesIntoTheComponentAtTheSamePlace) {
    TemplateLibrary::instance().add("TestTwoJointCar", kCar);
    loadScene(R"({"objects": [{"name": "Mine", "template": "TestTwoJointCar", "components": [
        {"type": "WheelJoint2D", "motorSpeed": 11}]}]})");
    auto joints = object("Mine")->getComponents<WheelJoint2D>();
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_EQ(joints[0]->motorSpeed(), 11);
    EXPECT_EQ(joints[1]->motorSpeed(), 20);
}

} // namespace
} // namespace wm::test
