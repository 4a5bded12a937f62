// Broken scene data: the load fails with exactly one error line that names the file and the
// object, and the scene that was running stays as it was.

#include "harness/field_probe.h"
#include "harness/fixture_scenes.h"
#include "harness/scene_fixture.h"

namespace wm::test {
namespace {

struct BadScene {
    // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    // Only a pointer is kept, so the text must outlive the tests: a literal or one of the
    // constants below, not a temporary string. It is ignored when bigJson is set.
    const char* json;
    const char* objectPath; // named in the line; empty when the file has no object to name
    const char* reason;     // part of the line
    // Megabytes of text, made when its test runs: every test process lists every case.
    std::string (*bigJson)() = nullptr;
};

class BrokenScene : public SceneFixture, public ::testing::WithParamInterface<BadScene> {
protected:
    FixtureScenes scenes;
};

// Pastes the given text as further members of the FieldProbe on Barn/Door, so "Count": "three"
// becomes {"type": "FieldProbe", "Count": "three"}. The text must not be empty, since the comma
// before it would then break the JSON. Loft is a second root object without components, for
// references that need such a target.
std::string inBarn(const std::string& probeFields) {
    return R"({"objects": [{"name": "Barn", "children": [{"name": "Door", "components": [
        {"type": "FieldProbe", )" +
           probeFields + "}]}]}, {\"name\": \"Loft\"}]}";
}

TEST_P(BrokenScene, FailsWithOneLineNamingFileAndObjectAndKeepsTheRunningScene) {
    loadScene(R"({"objects": [{"name": "Old"}]})", "Running");
    step();
    // Drops whatever the good load logged, so the count below covers the broken load alone.
    log.clear();

    auto op = runtime().scenes().loadSceneFromText(
        "Bad", GetParam().bigJson ? GetParam().bigJson() : std::string(GetParam().json));
    // The load is carried out by the frame, not by the call above, so the outcome can be read only
    // after this step.
    step();

    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // An assertion that ends the test, because back() on an empty log would be undefined
    // behaviour. The error must also be the last line logged.
    ASSERT_EQ(log.count(LogLevel::Error), 1u) << "exactly one error line";
    const std::string& line = log.lines().back().message;
    EXPECT_NE(line.find("Bad (text)"), std::string::npos) << line;
    // An empty path starts with the terminating zero, which skips the check for files that fail
    // before any object is known.
    if (*GetParam().objectPath)
        EXPECT_NE(line.find(std::string("object '") + GetParam().objectPath + "'"),
                  std::string::npos)
            << line;
    // Prints only the start of the line, so that a failure in a megabyte case does not flood the
    // test output.
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line.substr(0, 600);
    EXPECT_LT(line.size(), 600u) << "a bad value is quoted by a short prefix";
    EXPECT_NE(object("Old"), nullptr) << "the running scene stays";
    EXPECT_EQ(object("Barn"), nullptr) << "nothing of the broken scene goes live";
    EXPECT_EQ(runtime().scenes().activeSceneName(), "Running");
}

// These strings live as long as the process because the cases below keep only their c_str()
// pointers.
const std::string kUnknownField = inBarn(R"("Colour": 1)");
const std::string kBadInt = inBarn(R"("Count": "three")");
// Ten billion is a valid JSON number but lies past 2147483647, the largest 32-bit int.
const std::string kHugeInt = inBarn(R"("Count": 10000000000)");
// Fits a double but not a float, whose largest value is about 3.4e38, so the range must be checked
// before narrowing.
const std::string kHugeFloat = inBarn(R"("Speed": 1e39)");
const std::string kShortVec = inBarn(R"("Offset": [1])");
const std::string kBadHex = inBarn(R"("Tint": "#12345")");
const std::string kBrightColor = inBarn(R"("Tint": [2, 0, 0])");
const std::string kBadEnum = inBarn(R"("Feeling": "Grumpy")");
// The first item is good, so the failure shows that items after the first are checked too.
const std::string kBadList = inBarn(R"("Steps": [1, "two"])");
const std::string kDanglingRef = inBarn(R"("Target": "Barn/Nowhere")");
// Door lies two levels deep, so three steps up lead past the top of the scene.
const std::string kDanglingParentRef = inBarn(R"("Target": "../../../Sky")");
// Loft exists, so the path resolves; what fails is finding the referenced component on it.
const std::string kRefWithoutComponent = inBarn(R"("Buddy": "Loft")");
const std::string kUnknownTemplateField = inBarn(R"("Spawn": "NoSuchTemplate")");
// The brackets balance, so depth is the only fault. Code that recursed once per level without a
// limit could run out of stack on this input.
std::string deepArrays() {
    return inBarn(R"("Steps": )" + std::string(100000, '[') + std::string(100000, ']'));
}
// Just past the limit: the 70 arrays alone exceed 64 levels, before the objects and lists around
// them are counted.
const std::string kDeepButValid =
    inBarn(R"("Steps": )" + std::string(70, '[') + std::string(70, ']'));
// 1048576 digits stay below the 4194304 byte limit, so the text is parsed and fails at the field,
// where the message must shorten the value.
std::string longBadValue() {
    return inBarn(R"("Count": ")" + std::string(1 << 20, '7') + "\"");
}
// 5 << 20 is 5242880 bytes, above the limit of 4194304. The value would also be bad for the field,
// so the expected reason proves that the size is checked first.
std::string hugeFile() {
    return inBarn(R"("Count": ")" + std::string(5 << 20, '7') + "\"");
}
// The expected reason has no closing quote after 'kkkk because the message may show only the start
// of this key.
std::string hugeKey() {
    return inBarn("\"" + std::string(1 << 20, 'k') + "\": 1");
}

// Cases with an empty object path fail on the file as a whole (syntax, size, depth or a missing
// object list). In the template cases the path names the place where the template is used, and the
// reason may name an object inside the template.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenScene,
    ::testing::Values(
        BadScene{"InvalidJson", R"({"objects": [{"name": "Barn"})", "", "not valid JSON"},
        BadScene{"NoObjectList", R"({"things": []})", "", "objects"},
        BadScene{"UnknownComponent",
                 R"({"objects": [{"name": "Barn", "children": [{"name": "Door",
                     "components": [{"type": "NoSuchThing"}]}]}]})",
                 "Barn/Door", "unknown component 'NoSuchThing'"},
        BadScene{"ComponentWithoutType",
                 R"({"objects": [{"name": "Barn", "components": [{"Count": 1}]}]})", "Barn",
                 "needs a \"type\""},
        BadScene{"UnknownObjectKey", R"({"objects": [{"name": "Barn", "colour": "red"}]})", "Barn",
                 "unknown key 'colour'"},
        BadScene{
            "UndefinedEngineTag",
            R"({"objects": [{"name": "Barn", "children": [{"name": "Door", "tag": "Haunted"}]}]})",
            "Barn/Door", "Tag: Haunted is not defined."},
        BadScene{"HundredThousandNestedArraysAsAFieldValue", "", "", "deeper than 64 levels",
                 deepArrays},
        BadScene{"SeventyNestedArrays", kDeepButValid.c_str(), "", "deeper than 64 levels"},
        BadScene{"MegabyteBadValue", "", "Barn/Door", "FieldProbe.Count", longBadValue},
        BadScene{"MegabyteUnknownField", "", "Barn/Door", "has no field 'kkkk", hugeKey},
        BadScene{"FileLargerThanTheLimit", "", "", "more than the 4194304", hugeFile},
        BadScene{"LayerOutOfRange", R"({"objects": [{"name": "Barn", "layer": 40}]})", "Barn",
                 "layer 40"},
        BadScene{"UnknownField", kUnknownField.c_str(), "Barn/Door", "no field 'Colour'"},
        BadScene{"IntFromString", kBadInt.c_str(), "Barn/Door", "FieldProbe.Count"},
        BadScene{"IntTooLarge", kHugeInt.c_str(), "Barn/Door", "FieldProbe.Count"},
        BadScene{"FloatTooLarge", kHugeFloat.c_str(), "Barn/Door", "FieldProbe.Speed"},
        BadScene{"Vec2TooShort", kShortVec.c_str(), "Barn/Door", "FieldProbe.Offset"},
        BadScene{"BadHexColor", kBadHex.c_str(), "Barn/Door", "not a colour"},
        BadScene{"ColorOutOfRange", kBrightColor.c_str(), "Barn/Door", "0..1"},
        BadScene{"UnknownEnumName", kBadEnum.c_str(), "Barn/Door", "Grumpy"},
        BadScene{"BadListItem", kBadList.c_str(), "Barn/Door", "FieldProbe.Steps"},
        BadScene{"ReferenceNamingNothing", kDanglingRef.c_str(), "Barn/Door",
                 "'Barn/Nowhere' names no object"},
        BadScene{"ReferenceAboveTheRoot", kDanglingParentRef.c_str(), "Barn/Door",
                 "names no object"},
        BadScene{"ComponentReferenceToAnObjectWithoutIt", kRefWithoutComponent.c_str(), "Barn/Door",
                 "no component"},
        BadScene{"UnknownTemplateInAField", kUnknownTemplateField.c_str(), "Barn/Door",
                 "NoSuchTemplate"},
        BadScene{"UnknownTemplate",
                 R"({"objects": [{"name": "Barn", "children": [{"template": "NoSuchTemplate"}]}]})",
                 "Barn/NoSuchTemplate", "unknown template 'NoSuchTemplate'"},
        BadScene{"SelfIncludingTemplate",
                 R"({"objects": [{"name": "Barn", "children": [{"template": "Ouroboros"}]}]})",
                 "Barn/Ouroboros", "template 'Ouroboros' contains itself"},
        BadScene{"BrokenTemplate",
                 R"({"objects": [{"name": "Barn", "children": [{"template": "Leaky"}]}]})",
                 "Barn/Leaky", "object 'Leaky/Tap': component 'FieldProbe' has no field 'Drip'"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wm::test
