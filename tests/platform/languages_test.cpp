// The one list of languages and the data made from it must agree: the voice lines the build
// speaks are exactly the languages with voice, and each name and number reads back.

#include "core/settings/language_enum.h"
#include "platform/localization/language_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace wm::test {
namespace {

// Cross-checks the language table against two tab-separated voice files and against the enums. The
// files are read with rowsOf and split with cells, then compared as sets with the lower-cased
// names from voiceLanguages, so order does not matter. The last test walks the table by index,
// which must equal the enum number.
const std::filesystem::path kVoice =
    std::filesystem::path(MEADOW_SOURCE_SCENES).parent_path() / "assets" / "voice";

std::string lower(std::string s) {
    // The cast is needed because tolower is undefined for negative char values.
    for (auto& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::set<std::string> voiceLanguages() {
    std::set<std::string> out;
    for (auto& l : LanguageTable::all())
        if (l.hasVoice) out.insert(lower(l.name));
    return out;
}

std::vector<std::string> rowsOf(const std::filesystem::path& tsv) {
    // A file that cannot be opened gives no rows instead of an error, so callers must cope with an
    // empty result.
    std::ifstream in(tsv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    return rows;
}

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream s(row);
    // Empty cells between tabs are kept, but one after a final tab is lost: "a", tab, "b", tab
    // gives two cells.
    for (std::string cell; std::getline(s, cell, '\t');)
        out.push_back(cell);
    return out;
}

TEST(Languages, TheVoiceSettingsListExactlyTheLanguagesWithVoice) {
    auto rows = rowsOf(kVoice / "languages.tsv");
    ASSERT_FALSE(rows.empty());
    std::set<std::string> spoken;
    // Starts at 1 because row 0 holds the column titles.
    for (std::size_t i = 1; i < rows.size(); ++i)
        spoken.insert(cells(rows[i]).at(0));
    EXPECT_EQ(spoken, voiceLanguages());
}

TEST(Languages, TheVoiceLinesHaveAColumnForEachLanguageWithVoice) {
    auto header = cells(rowsOf(kVoice / "lines.tsv").at(0));
    ASSERT_EQ(header.at(0), "base");
    EXPECT_EQ(std::set<std::string>(header.begin() + 1, header.end()), voiceLanguages());
}

TEST(Languages, EveryLanguageReadsBackByNameAndNumber) {
    auto& all = LanguageTable::all();
    ASSERT_EQ(int(all.size()), kLanguageCount);
    auto& names = EnumNames<LanguageEnum>::values();
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(names.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(names[i].first, all[i].name);
        EXPECT_EQ(int(names[i].second), int(i)) << all[i].name;
        // Compares addresses, so the lookup has to return the table's own entry.
        EXPECT_EQ(LanguageTable::find(lower(all[i].name)), &all[i]);
        // A code listed under two languages fails here, as forLocale can return only one of them.
        for (auto& code : all[i].codes)
            EXPECT_EQ(LanguageTable::forLocale(code), &all[i]) << code;
    }
    EXPECT_EQ(EnumNames<LanguageWithVoiceoverEnum>::values().size(),
              std::size_t(kVoiceLanguageCount));
}

} // namespace
} // namespace wm::test
