// ComponentHelper: copies the registered fields of one component onto another of its type.

#include "core/helpers/component_helper.h"
#include "harness/field_probe.h"
#include "harness/lifecycle_probe.h"
#include "harness/scene_fixture.h"

namespace wm::test {
namespace {

// Base of DuckProbe, with a registered field of its own, so that copying can be tested across
// inheritance.
struct BirdProbe : Component {
    int Wings = 2;
};
struct DuckProbe : BirdProbe {
    std::string Quack = "quack";
    int notInData = 1; // not registered, so not copied
};

WM_REGISTER_COMPONENT(BirdProbe, [](auto& t) { t.field("Wings", &BirdProbe::Wings); })
WM_REGISTER_COMPONENT(DuckProbe, [](auto& t) {
    // The base is given by its registered name, so this string must match the registration above
    // for Wings to be copied with a duck.
    t.inherits("BirdProbe");
    t.field("Quack", &DuckProbe::Quack);
})

using ComponentCopies = SceneFixture;

TEST_F(ComponentCopies, GetCopyOfCopiesEveryRegisteredField) {
    auto from = GameObject::create("From");
    auto target = GameObject::create("Target");
    auto* a = from->addComponent<FieldProbe>();
    a->Flag = true;
    a->Count = 4;
    a->Title = "hay";
    a->Tint = {0.1f, 0.2f, 0.3f, 0.4f};
    a->Steps = {1, 2};
    a->Limit = 2.5f;
    a->Target = Ref<GameObject>(target.get());
    auto* b = GameObject::create("To")->addComponent<FieldProbe>();

    // On success the answer is the component that was written to, which lets a caller tell it from
    // the null of a refused copy.
    EXPECT_EQ(ComponentHelper::GetCopyOf(b, *a), b);
    EXPECT_TRUE(b->Flag);
    EXPECT_EQ(b->Count, 4);
    EXPECT_EQ(b->Title, "hay");
    EXPECT_EQ(b->Tint, a->Tint);
    EXPECT_EQ(b->Steps, a->Steps);
    EXPECT_EQ(b->Limit, a->Limit);
    EXPECT_EQ(b->Target.get(), target.get());
}

TEST_F(ComponentCopies, GetCopyOfIncludesInheritedFieldsAndSkipsUnregisteredOnes) {
    auto go = GameObject::create("Ducks");
    auto* a = go->addComponent<DuckProbe>();
    auto* b = go->addComponent<DuckProbe>();
    // All three values differ from their defaults of 2, "quack" and 1, so a field that was not
    // copied shows up. notInData proves the opposite: it stays 1 although the source holds 9.
    a->Wings = 3;
    a->Quack = "QUACK";
    a->notInData = 9;
    ASSERT_EQ(ComponentHelper::GetCopyOf(b, *a), b);
    EXPECT_EQ(b->Wings, 3);
    EXPECT_EQ(b->Quack, "QUACK");
    EXPECT_EQ(b->notInData, 1);
}

// The two types must be exactly the same. A duck could take the bird's Wings, but the copy is
// refused as a whole and Wings stays 2 instead of becoming 7.
TEST_F(ComponentCopies, GetCopyOfAnswersNullForDifferentTypesAndChangesNothing) {
    auto go = GameObject::create("Mixed");
    auto* duck = go->addComponent<DuckProbe>();
    auto* bird = go->addComponent<BirdProbe>();
    bird->Wings = 7;
    EXPECT_EQ(ComponentHelper::GetCopyOf(duck, *bird), nullptr) << "a base is not the same type";
    EXPECT_EQ(duck->Wings, 2);
    auto* probe = go->addComponent<FieldProbe>();
    EXPECT_EQ(ComponentHelper::GetCopyOf(probe, *duck), nullptr);
    // A null target also answers null. The type is spelled out because it cannot be deduced from
    // nullptr.
    EXPECT_EQ(ComponentHelper::GetCopyOf<FieldProbe>(nullptr, *probe), nullptr);
}

TEST_F(ComponentCopies, AddComponentPutsACopyOnAnotherObject) {
    auto from = GameObject::create("From");
    auto* a = from->addComponent<DuckProbe>();
    a->Quack = "honk";
    auto to = GameObject::create("To");
    auto* copy = ComponentHelper::AddComponent(*to, *a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(to->getComponent<DuckProbe>(), copy);
    EXPECT_EQ(copy->Quack, "honk");
    // The source stays where it was: the other object gets a new component with the same values.
    EXPECT_NE(copy, a);
}

TEST_F(ComponentCopies, AddComponentOnADestroyedObjectAddsNothing) {
    auto from = GameObject::create("From");
    auto* a = from->addComponent<DuckProbe>();
    auto gone = GameObject::create("Gone");
    GameObject::destroy(gone.get());
    step();
    // The shared_ptr still holds the destroyed object's memory, so passing it is valid. The helper
    // must notice the destruction, answer null and leave the component list empty.
    EXPECT_EQ(ComponentHelper::AddComponent(*gone, *a), nullptr);
    EXPECT_TRUE(gone->components().empty());
}

} // namespace
} // namespace wm::test
