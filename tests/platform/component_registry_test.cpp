// The component registry: names, fields with their types, and fields inherited from a base
// type that scene data sets on the derived one.

#include "harness/field_probe.h"
#include "harness/scene_fixture.h"
#include "platform/scene/component_registry.h"

namespace wm::test {
namespace {

struct AnimalProbe : Component {
    int Legs = 4;
    std::string Voice = "moo";
};

// A cow holds two strings, the inherited Voice and its own CowVoice, so a test can tell which of
// them the field named "Voice" writes.
struct CowProbe : AnimalProbe {
    float Spots = 0;
    std::string CowVoice = "MOO"; // takes over the base's "Voice"
};

// A plain first base puts the component part at an offset inside the object.
struct LabelProbe {
    std::string Caption = "none";
};

// With two bases, at least one of them does not start where the whole object does. Reading or
// copying a field has to adjust the pointer to the right base, or it would touch another member's
// memory.
struct TaggedProbe : LabelProbe, AnimalProbe {
    int Tag = 0;
};

struct OrphanProbe : Component {
    int Own = 0;
};

WM_REGISTER_COMPONENT(AnimalProbe, [](auto& t) {
    t.field("Legs", &AnimalProbe::Legs);
    t.field("Voice", &AnimalProbe::Voice);
})

WM_REGISTER_COMPONENT(CowProbe, [](auto& t) {
    // The base is given by its registered name, not by its C++ type, so a misspelt name still
    // compiles and shows only at run time, as OrphanProbe demonstrates.
    t.inherits("AnimalProbe");
    t.field("Spots", &CowProbe::Spots);
    t.field("Voice", &CowProbe::CowVoice);
})

WM_REGISTER_COMPONENT(TaggedProbe, [](auto& t) {
    t.inherits("AnimalProbe");
    // Caption belongs to LabelProbe, which is no Component and is not registered. The derived type
    // therefore lists it as a field of its own, while Legs and Voice come through the inherited
    // type.
    t.field("Caption", &TaggedProbe::Caption);
    t.field("Tag", &TaggedProbe::Tag);
})

WM_REGISTER_COMPONENT(OrphanProbe, [](auto& t) {
    t.inherits("NoSuchBase");
    t.field("Own", &OrphanProbe::Own);
})

using Registry = SceneFixture;

ComponentRegistry& registry() {
    return ComponentRegistry::instance();
}

// The field names in the order the registry lists them. The type must be registered, since the
// result of find is dereferenced unchecked.
std::vector<std::string> fieldNames(const std::string& type) {
    std::vector<std::string> out;
    for (auto* f : registry().fieldsOf(*registry().find(type)))
        out.push_back(f->name);
    return out;
}

TEST_F(Registry, ADerivedTypeListsTheBaseFieldsFirstAndReplacesARedeclaredOne) {
    // The base alone would give Legs, Voice. The redeclared Voice drops out of the base's part and
    // appears where the cow declares it, after Spots, so the name is listed once.
    EXPECT_EQ(fieldNames("CowProbe"), (std::vector<std::string>{"Legs", "Spots", "Voice"}));
    auto* voice = registry().findField(*registry().find("CowProbe"), "Voice");
    ASSERT_NE(voice, nullptr);
    auto cow = std::make_shared<CowProbe>();
    Json value = "low moo";
    LoadContext ctx("test", nullptr);
    // The field is read through the cow's own type, so the new text must land in CowVoice while
    // the base's Voice keeps its default "moo".
    EXPECT_TRUE(voice->read(*cow, value, ctx));
    EXPECT_EQ(cow->CowVoice, "low moo");
    EXPECT_EQ(cow->Voice, "moo") << "the redeclared field writes the derived member";
}

TEST_F(Registry, FieldsOfAPlainBaseAndOfABaseAtAnOffsetAreReadAndCopiedInPlace) {
    auto made = registry().create("TaggedProbe");
    // The registry hands out a Component pointer, and the cast finds the whole object around it,
    // which also proves that the right type was made.
    auto* tagged = dynamic_cast<TaggedProbe*>(made.get());
    ASSERT_NE(tagged, nullptr);
    auto* type = registry().find("TaggedProbe");
    LoadContext ctx("test", nullptr);
    // Each value differs from the member's default ("none", 4, "moo", 0), so a field that was not
    // read or not copied cannot pass by chance.
    const std::vector<std::pair<std::string, Json>> values = {
        {"Caption", "barn"}, {"Legs", 3}, {"Voice", "neigh"}, {"Tag", 7}};
    for (auto& [name, value] : values) {
        auto* f = registry().findField(*type, name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_TRUE(f->read(*made, value, ctx)) << name;
    }
    TaggedProbe copy;
    // The destination comes first. The copy starts from defaults, so its values can only have come
    // through the registered fields, those of both bases included.
    EXPECT_TRUE(registry().copyFields(copy, *tagged));
    for (const TaggedProbe* probe : std::vector<const TaggedProbe*>{tagged, &copy}) {
        EXPECT_EQ(probe->Caption, "barn");
        EXPECT_EQ(probe->Legs, 3);
        EXPECT_EQ(probe->Voice, "neigh");
        EXPECT_EQ(probe->Tag, 7);
    }
}

TEST_F(Registry, SceneDataSetsInheritedFieldsOnTheDerivedType) {
    loadScene(R"({"objects": [{"name": "Cow", "components": [
        {"type": "CowProbe", "Legs": 3, "Spots": 12.5}]}]})");
    auto* cow = object("Cow")->getComponent<CowProbe>();
    ASSERT_NE(cow, nullptr);
    EXPECT_EQ(cow->Legs, 3);
    // 12.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(cow->Spots, 12.5f);
    EXPECT_EQ(cow->typeName(), "CowProbe");
}

TEST_F(Registry, AnUnknownBaseIsReportedAndTheOwnFieldsStillWork) {
    EXPECT_EQ(fieldNames("OrphanProbe"), std::vector<std::string>{"Own"});
    // Only a lower bound is checked: the report must appear, but how often it is repeated is left
    // open.
    EXPECT_GE(log.countContaining("inherits unknown type 'NoSuchBase'"), 1u);
}

TEST_F(Registry, FieldsKnowTheirTypeNames) {
    // These names are compared as exact text. Containers and optionals put their kind before the
    // element's name, as in "list of int" for Steps.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Flag", "bool"},         {"Count", "int"},
        {"Speed", "float"},       {"Title", "string"},
        {"Offset", "vec2"},       {"Spot", "vec3"},
        {"Tint", "color"},        {"Feeling", "enum"},
        {"Steps", "list of int"}, {"Limit", "optional float"},
        {"Target", "object"},     {"Buddy", "component reference"},
        {"Spawn", "template"}};
    auto* type = registry().find("FieldProbe");
    ASSERT_NE(type, nullptr);
    for (auto& [field, typeName] : expected) {
        auto* f = registry().findField(*type, field);
        ASSERT_NE(f, nullptr) << field;
        EXPECT_EQ(f->typeName, typeName) << field;
    }
}

TEST_F(Registry, CreatesComponentsByNameAndNamesThemBack) {
    auto c = registry().create("FieldProbe");
    ASSERT_NE(c, nullptr);
    EXPECT_NE(dynamic_cast<FieldProbe*>(c.get()), nullptr);
    // The name is found from a plain component reference, so it must follow the object's actual
    // type.
    EXPECT_EQ(registry().nameOf(*c), "FieldProbe");
    // An unknown name yields null, so callers have to check the result before they use it.
    EXPECT_EQ(registry().create("NoSuchThing"), nullptr);
}

} // namespace
} // namespace wm::test
