// The scene data the package ships is its source without layout whitespace: the same bytes in
// strings, the same keys (twice where the source says twice) and number spellings, and a file
// that is not JSON refused with its line.

#include "json_minifier.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm::test {
namespace {

namespace fs = std::filesystem;

// `source` goes in and `packed` must come out byte for byte; `name` becomes part of the test's
// name, so it has to be a valid identifier part.
struct PackCase {
    const char* name;
    const char* source;
    const char* packed;
};

// Parsing and writing back through a JSON document would fail here: it would keep a single
// "radius" and write 1.50 as 1.5. The escape rows check that an escaped quote does not end a
// string, which would expose its spaces to removal.
const PackCase kPackCases[] = {
    {"Layout", "{\n\t\"a\" : [ 1 , 2 ],\r\n  \"b\": { }\n}\n", R"({"a":[1,2],"b":{}})"},
    {"SpacesInStrings", R"({"text": "  a cow  ", "key with space": 1})",
     R"({"text":"  a cow  ","key with space":1})"},
    {"Escapes", R"({"q": "say \"moo\" ", "b": "back\\", "c": " \\\" x"})",
     R"({"q":"say \"moo\" ","b":"back\\","c":" \\\" x"})"},
    {"KeysTwice", R"({"radius": 1, "radius": 2})", R"({"radius":1,"radius":2})"},
    {"NumberSpellings", R"([1.50, 1e3, -0.0, 7])", R"([1.50,1e3,-0.0,7])"},
    {"Unicode", "{\"hi\": \"\xd9\x85\xd9\x8e \xe0\xa4\xa8\"}",
     "{\"hi\":\"\xd9\x85\xd9\x8e \xe0\xa4\xa8\"}"},
};

class JsonMinifierPacks : public testing::TestWithParam<PackCase> {};

TEST_P(JsonMinifierPacks, KeepsEverythingButTheLayout) {
    auto result = JsonMinifier::minify(GetParam().source);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.text, GetParam().packed);
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonMinifierPacks, testing::ValuesIn(kPackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonMinifier, RefusesTextThatIsNotJsonNamingTheLine) {
    auto result = JsonMinifier::minify("{\n  \"a\": 1,\n}\n");
    EXPECT_EQ(result.text, "");
    EXPECT_NE(result.error.find("line 3"), std::string::npos) << result.error;
}

// Binary mode keeps line endings as stored. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(JsonMinifier, EveryBuiltSceneFileHoldsItsSourceValueForValue) {
    const fs::path sources = MEADOW_SOURCE_SCENES;
    const fs::path built = fs::path(MEADOW_RESOURCES) / "scenes";
    int files = 0;
    for (auto& entry : fs::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".json") continue;
        // The relative path keeps subfolders, so a template is looked for under the same subfolder
        // of the built scenes.
        const fs::path copy = built / fs::relative(entry.path(), sources);
        ASSERT_TRUE(fs::exists(copy)) << copy;
        const std::string text = readFile(copy);
        // JSON strings cannot contain a raw newline, so one found here is left-over layout.
        EXPECT_EQ(text.find('\n'), std::string::npos) << copy;
        // Compares parsed values, which ignores number spelling and repeated keys; the table above
        // covers those.
        EXPECT_EQ(nlohmann::json::parse(text), nlohmann::json::parse(readFile(entry.path())))
            << copy;
        ++files;
    }
    // Keeps an empty or wrong source folder from passing with nothing compared.
    EXPECT_GT(files, 100);
}

} // namespace
} // namespace wm::test
