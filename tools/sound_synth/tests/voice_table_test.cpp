/*
 * Feeds small tab-separated tables to VoiceTable::parse as strings and checks the parsed rows or
 * the refusal. The good table mixes comments, blank lines and both kinds of line ending; the bad
 * ones each break one rule and must be refused with a message that names the file, and the line
 * where there is one to name.
 */
#include "synth_error.h"
#include "voice_table.h"

#include <gtest/gtest.h>

using sound_synth::SynthError;
using sound_synth::VoiceTable;

namespace {

TEST(VoiceTable, ReadsLanguagesAndRowsSkippingCommentsAndBlankLines) {
    const VoiceTable table =
        VoiceTable::parse("# comment\n\nbase\tenglish\tfrench\r\nhello\tHello!\tCoucou !\r\n# "
                          "another\nbye\tBye!\tAu revoir !\n",
                          "t.tsv");
    ASSERT_EQ(table.languages(), (std::vector<std::string>{"english", "french"}));
    ASSERT_EQ(table.rows().size(), 2u);
    // The text ends without the carriage return of its "\r\n" line.
    EXPECT_EQ(table.rows()[0].texts[1], "Coucou !");
    EXPECT_EQ(table.rows()[1].base, "bye");
    EXPECT_EQ(table.rows()[1].lineNumber, 6);
    EXPECT_EQ(table.languageIndex("french"), 1u);
    EXPECT_FALSE(table.languageIndex("german").has_value());
}

// One broken table: what is wrong with it, for the failure output, its text, and a part of the
// error message that must appear.
struct BadTable {
    const char* what;
    const char* content;
    const char* expectedInMessage;
};

class BadTables : public testing::TestWithParam<BadTable> {};

TEST_P(BadTables, AreRefusedWithFileAndLine) {
    try {
        VoiceTable::parse(GetParam().content, "t.tsv");
        // FAIL records the failure and returns from the test; it throws no SynthError, so the
        // catch below does not take it for a refusal.
        FAIL() << GetParam().what << " was accepted";
    } catch (const SynthError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expectedInMessage), std::string::npos)
            << GetParam().what << ": " << error.what();
    }
}

// The empty translation is a single space, so blank text counts as missing. In the last table the
// byte C3 opens a two-byte UTF-8 character, but the 'l' after it cannot continue one.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTables,
    testing::Values(
        BadTable{"empty", "# nothing\n", "t.tsv: no header line"},
        BadTable{"header without base", "name\tenglish\n", "t.tsv:1: the header must be 'base'"},
        BadTable{"a language twice", "base\tenglish\tenglish\n",
                 "t.tsv:1: language 'english' twice"},
        BadTable{"a missing column", "base\tenglish\tpolish\nhello\tHello!\n",
                 "t.tsv:2: 2 columns, the header has 3"},
        BadTable{"an empty translation", "base\tenglish\tpolish\nhello\tHello!\t \n",
                 "t.tsv:2: 'hello' has no polish text"},
        BadTable{"a base name twice", "base\tenglish\nhi\tHi!\nhi\tHello!\n",
                 "t.tsv:3: base name 'hi' twice"},
        BadTable{"a base name with spaces", "base\tenglish\ngood night\tGood night!\n",
                 "t.tsv:2: base name 'good night'"},
        BadTable{"broken UTF-8", "base\tenglish\nhello\tH\xC3llo\n", "t.tsv:2: not valid UTF-8"}));

} // namespace
