// The game's own tags and the hit-list filters built on them and on engine tags.

#include "core/input/tag_system.h"
#include "core/input/taggable.h"
#include "core/input/touch_inspector_helper.h"
#include "physics/physics_scene.h"
#include "platform/physics/physics_settings.h"

namespace wm::test {
namespace {

class Tags : public PhysicsFixture {
protected:
    // Returns a plain pointer although the local handle ends here, since the object goes on living
    // without it.
    GameObject* taggedObject(const std::string& name, std::vector<std::string> tags) {
        auto o = GameObject::create(name);
        auto* taggable = o->addComponent<Taggable>();
        taggable->Tags = std::move(tags);
        TagSystem::AddGameobjectTags(*taggable); // tags set after it woke: register by hand
        return o.get();
    }
    // Hit lists carry the id of the transform and not that of the game object, so the tests have
    // to compare the same kind of id.
    static InstanceId id(GameObject* o) { return o->transform().instanceId(); }
};

TEST_F(Tags, FindObjectsWithTagMatchesPrefixesInTagThenRegistrationOrder) {
    // This object is registered first but must come last, which shows that tag order outranks
    // registration order. B and C share one tag and keep the order in which they were added.
    // Because the search goes by prefix, looking for p1 also brings in p12.
    auto* a = taggedObject("A", {"singleTouch_p12"});
    auto* b = taggedObject("B", {"singleTouch_p1"});
    auto* c = taggedObject("C", {"singleTouch_p1", "canDance"});
    auto found = TagSystem::FindObjectsWithTag("singleTouch_p1");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (std::vector<GameObject*>{b, c, a})) << "\"..p1\" sorts before \"..p12\"";
    EXPECT_EQ(TagSystem::FindObjectsWithTag("canDance")->size(), 1u);
}

TEST_F(Tags, FindObjectsWithTagGivesNoListWhenNothingLivingMatches) {
    // The result is an empty optional and not an empty list, so callers must test it before they
    // use it.
    EXPECT_FALSE(TagSystem::FindObjectsWithTag("canDance"));
    auto* dancer = taggedObject("Dancer", {"canDance"});
    GameObject::destroy(dancer);
    // Destruction takes effect with the frame, so the step is needed before the object counts as
    // gone.
    step();
    EXPECT_FALSE(TagSystem::FindObjectsWithTag("canDance")) << "destroyed objects are skipped";
}

TEST_F(Tags, TaggableRegistersItselfWhenItIsCreatedFromSceneData) {
    // The tags are already filled in from the scene data when the component wakes, so the
    // registration by hand that taggedObject needs is not needed here.
    loadScene(sceneWith(
        {R"({"name": "Bubble", "components": [{"type": "Taggable", "Tags": ["talkBubble"]}]})"}));
    auto found = TagSystem::FindObjectsWithTag("talkBubble");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->front()->name(), "Bubble");
}

TEST_F(Tags, HasTagAndHasTaggableTagMatchExactly) {
    auto* o = taggedObject("Cow", {"canDance"});
    EXPECT_TRUE(o->getComponent<Taggable>()->HasTag("canDance"));
    // A prefix that FindObjectsWithTag would accept is refused here, as these checks compare the
    // whole tag.
    EXPECT_FALSE(o->getComponent<Taggable>()->HasTag("canDan"));
    EXPECT_TRUE(TouchInspectorHelper::HasTaggableTag(o, "canDance"));
    EXPECT_FALSE(TouchInspectorHelper::HasTaggableTag(o, "can"));
    EXPECT_FALSE(
        TouchInspectorHelper::HasTaggableTag(GameObject::create("Plain").get(), "canDance"));
    EXPECT_FALSE(TouchInspectorHelper::HasTaggableTag(nullptr, "canDance"));
}

TEST_F(Tags, WithTaggableTagKeepsTaggedIdsOnceInRegistryOrder) {
    // Late is registered first, but its tag sorts after Early's. The result therefore follows the
    // registry and neither the order of creation nor the order of the hits. Late is also in the
    // hits twice and must come out once.
    auto* late = taggedObject("Late", {"highPriorityTouchZ"});
    auto* early = taggedObject("Early", {"highPriorityTouch"});
    auto* plain = GameObject::create("Plain").get();
    std::vector<InstanceId> hits{id(plain), id(late), id(early), id(late)};
    EXPECT_EQ(TouchInspectorHelper::WithTaggableTag(hits, "highPriorityTouch"),
              (std::vector<InstanceId>{id(early), id(late)}));
    // The counterpart matches by prefix as well, so Late with its longer tag is left out along
    // with Early.
    EXPECT_EQ(TouchInspectorHelper::WithTaggableNoTag(hits, "highPriorityTouch"),
              std::vector<InstanceId>{id(plain)});
    EXPECT_TRUE(TouchInspectorHelper::WithTaggableTag(hits, "talkBubble").empty());
    // No object carries this tag, so all hits pass the filter and only the repeated id is dropped.
    EXPECT_EQ(TouchInspectorHelper::WithTaggableNoTag({id(plain), id(plain)}, "talkBubble"),
              std::vector<InstanceId>{id(plain)})
        << "each id once";
}

TEST_F(Tags, WithNimbusTagFiltersByEngineTagAndAnUndefinedTagGivesNothing) {
    PhysicsSettings::instance().defineTag("highPriorityTouchShapes");
    loadScene(sceneWith({R"({"name": "Shape", "tag": "highPriorityTouchShapes"})",
                         R"({"name": "Hidden", "tag": "highPriorityTouchShapes", "active": false})",
                         R"({"name": "Plain"})"}));
    // The hidden object carries the right tag and is in the hits, yet it is filtered out because
    // it is inactive. The repeated Shape comes out once.
    std::vector<InstanceId> hits{id(object("Plain")), id(object("Shape")), id(object("Hidden")),
                                 id(object("Shape"))};
    EXPECT_EQ(TouchInspectorHelper::WithNimbusTag(hits, "highPriorityTouchShapes"),
              std::vector<InstanceId>{id(object("Shape"))});
    EXPECT_TRUE(TouchInspectorHelper::WithNimbusTag(hits, "noSuchEngineTag").empty());
}

} // namespace
} // namespace wm::test
