// Engine tags: only the project's tags exist; the error for any other is recognisable.

#include "physics/physics_scene.h"
#include "platform/physics/engine_tags.h"
#include "platform/physics/physics_settings.h"

namespace wm::test {
namespace {

using EngineTagsTest = PhysicsFixture;

// The message is searched for its parts rather than compared whole. The lookup of objects must
// raise the same error type instead of answering with an empty list.
TEST_F(EngineTagsTest, AnUndefinedTagRaisesTheErrorNamingIt) {
    try {
        EngineTags::require("noSuchTag");
        FAIL() << "no error";
    } catch (const UndefinedTagError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Tag"), std::string::npos);
        EXPECT_NE(m.find("noSuchTag"), std::string::npos);
        EXPECT_NE(m.find("is not defined"), std::string::npos);
    }
    EXPECT_THROW(EngineTags::findObjectsWithTag("noSuchTag"), UndefinedTagError);
    EXPECT_NO_THROW(EngineTags::require("MainCamera"));
}

TEST_F(EngineTagsTest, FindObjectsWithTagListsActiveObjectsOnly) {
    // Has to come before the lookup below, which throws for a tag that is not defined.
    PhysicsSettings::instance().defineTag("Animals");
    loadScene(sceneWith({R"({"name": "Cow", "tag": "Animals"})",
                         R"({"name": "Pig", "tag": "Animals", "active": false})",
                         R"({"name": "Barn", "children": [{"name": "Calf", "tag": "Animals"}]})"}));
    auto found = EngineTags::findObjectsWithTag("Animals");
    // Pig has the tag but is inactive and is left out; Calf counts although it is a child. The
    // checks by index also fix the order, with Cow, listed first in the scene, ahead of Calf.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "Cow");
    EXPECT_EQ(found[1]->name(), "Calf");
    EXPECT_EQ(EngineTags::findWithTag("MainCamera")->name(), "Main Camera");
}

TEST_F(EngineTagsTest, TrySetTagRefusesAnUndefinedTagAndKeepsTheOldOne) {
    loadScene(sceneWith({R"({"name": "Cow"})"}));
    auto* cow = object("Cow");
    // Unlike require(), this reports an undefined tag by returning false and logging the message,
    // without throwing.
    EXPECT_FALSE(EngineTags::trySetTag(*cow, "Cowish"));
    // The scene gives Cow no tag, so this is the one it had from the start.
    EXPECT_EQ(cow->tag(), "Untagged");
    EXPECT_EQ(log.countContaining("Tag: Cowish is not defined."), 1u);
    EXPECT_TRUE(EngineTags::trySetTag(*cow, "Player"));
    EXPECT_EQ(cow->tag(), "Player");
}

} // namespace
} // namespace wm::test
