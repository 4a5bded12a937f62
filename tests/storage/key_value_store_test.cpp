// The preference store: what a save writes is what the next run reads, a crash mid-save
// leaves the previous save, and a damaged file is kept aside while the game starts on defaults.

#include "harness/log_capture.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/preferences.h"
#include "storage/temp_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace wm::test {
namespace {

// Saves and reloads a store through real files, and checks what reached the disk, what was logged
// and what stayed in memory. Many tests write with one store, or put raw bytes in place, and then
// open another store on the same path as the next run would. The damaged-file cases run on the
// same fixture, one fresh folder per case. The remaining tests check the replacing of a file
// without a store, and which folder the process-wide preferences open.
class KeyValueStoreTest : public ::testing::Test {
protected:
    TempFolder dir;
    // Built from dir, so it must stay declared below it: members are initialised in declaration
    // order. Nothing exists at this path until a test writes it.
    std::filesystem::path file = dir / "preferences.json";
    LogCapture log;

    std::size_t warnings() const { return log.count(LogLevel::Warning); }
};

TEST_F(KeyValueStoreTest, WhatASaveWritesTheNextRunReads) {
    // An empty value must come back as an empty text and not as a missing key. The other entries
    // need JSON escapes or hold non-ASCII text, in the key as well as in the value.
    const KeyValueStore::Entries values = {
        {"plain", "value"},
        {"empty", ""},
        {"quotes and slashes", "\"a\\b\"/\n\t"},
        {"zażółć", "गेंद и мяч"},
    };
    {
        KeyValueStore store(file);
        for (auto& [k, v] : values)
            store.setString(k, v);
        ASSERT_TRUE(store.save());
    }
    KeyValueStore next(file);
    EXPECT_EQ(next.entries(), values);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(KeyValueStoreTest, NothingReachesTheFileWithoutASave) {
    KeyValueStore store(file);
    store.setString("a", "1");
    ASSERT_TRUE(store.save());
    // An overwrite, a new key and a deletion, none of them saved. The second store must therefore
    // find "1" under "a", neither "2" nor nothing.
    store.setString("a", "2");
    store.setString("b", "3");
    store.deleteKey("a");
    KeyValueStore next(file);
    EXPECT_EQ(next.getString("a"), "1");
    EXPECT_FALSE(next.hasKey("b"));
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterASave) {
    KeyValueStore store(file);
    store.setString("a", "1");
    store.setString("b", "2");
    ASSERT_TRUE(store.save());
    // Both keys are already in the file, so the second save has to drop "a" from it and not merge
    // into what is there.
    store.deleteKey("a");
    ASSERT_TRUE(store.save());
    KeyValueStore next(file);
    EXPECT_EQ(next.entries(), (KeyValueStore::Entries{{"b", "2"}}));
}

TEST_F(KeyValueStoreTest, ATempFileLeftByACrashedSaveKeepsTheOldContent) {
    {
        KeyValueStore store(file);
        store.setString("sound", "on");
        ASSERT_TRUE(store.save());
    }
    // A save that died half way through writing its temporary file.
    TempFolder::write(AtomicFile::tempPathFor(file), "{\"sound\": \"of");
    KeyValueStore next(file);
    // The half-written file would have given "of". Opening the store must also clear that file,
    // with no save in between.
    EXPECT_EQ(next.getString("sound"), "on");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::tempPathFor(file)));
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(KeyValueStoreTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
    {
        KeyValueStore store(file);
        store.setString("a", "old");
        ASSERT_TRUE(store.save());
    }
    auto before = TempFolder::read(file);
    // Opened before the folder is put in the way, so this store's start-up clearing of temporary
    // files does not meet it.
    KeyValueStore store(file);
    // The temporary file's place is taken by a folder, so it cannot be written.
    std::filesystem::create_directory(AtomicFile::tempPathFor(file));
    // With a file inside, the folder cannot be taken away by a plain remove, so the obstacle
    // stays.
    TempFolder::write(AtomicFile::tempPathFor(file) / "x", "");
    store.setString("a", "new");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    // The value still counts as unsaved after the failure, so a later save has something to write.
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(TempFolder::read(file), before);
    EXPECT_EQ(KeyValueStore(file).getString("a"), "old");
}

// A case gives its bytes either directly or through a function; the function wins when it is set.
struct DamagedFile {
    const char* name;
    std::string bytes;
    // A megabyte, made when its test runs: every test process lists every case.
    std::string (*bigBytes)() = nullptr;
    friend void PrintTo(const DamagedFile& f, std::ostream* os) { *os << f.name; }
};

class DamagedFileTest : public KeyValueStoreTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsKeptAsideWithOneWarningAndTheStoreStartsEmpty) {
    // Kept in a local, so a large case is built once and the set-aside copy is compared with the
    // very bytes written.
    const std::string bytes = GetParam().bigBytes ? GetParam().bigBytes() : GetParam().bytes;
    TempFolder::write(file, bytes);
    KeyValueStore store(file);
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(log.countContaining(".corrupt"), 1u);
    EXPECT_EQ(TempFolder::read(KeyValueStore::corruptPathFor(file)), bytes);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The next save starts a good file again.
    store.setString("a", "1");
    ASSERT_TRUE(store.save());
    EXPECT_EQ(KeyValueStore(file).getString("a"), "1");
}

// The NulBytes text needs its length, 11, spelled out: built from the bare literal, the string
// would end at the NUL after four characters.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"NotJson", "sound=on"},
                      DamagedFile{"Truncated", "{\"a\": \"1\", \"b\": \"2"},
                      DamagedFile{"AnArray", "[\"a\", \"b\"]"}, DamagedFile{"AText", "\"a\""},
                      DamagedFile{"InvalidUtf8", "{\"a\": \"\xff\xfe\"}"},
                      DamagedFile{"NulBytes", std::string("{\"a\"\0: \"1\"}", 11)},
                      DamagedFile{"TooLarge", "",
                                  [] {
                                      // Well-formed JSON that is too large by a little: the value
                                      // alone fills the limit, and the 7 characters before it and
                                      // 2 after it go 9 bytes over.
                                      return "{\"a\": \"" +
                                             std::string(KeyValueStore::kMaxFileBytes, 'x') + "\"}";
                                  }},
                      DamagedFile{"HundredThousandNestedArrays", "",
                                  [] {
                                      // The brackets balance, so this is valid JSON, but a parser
                                      // that recurses per level could run out of stack on it.
                                      return "{\"a\": " + std::string(100000, '[') +
                                             std::string(100000, ']') + "}";
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, MembersThatAreNotTextsAreDroppedAndTheRestKept) {
    TempFolder::write(file, R"({"a": "1", "b": 2, "c": null, "d": {"e": "f"}, "g": "h"})");
    KeyValueStore store(file);
    EXPECT_EQ(store.entries(), (KeyValueStore::Entries{{"a", "1"}, {"g", "h"}}));
    // Three members are dropped, a number, a null and an object, yet the warning comes once for
    // the file.
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a readable file is not set aside";
}

TEST_F(KeyValueStoreTest, AStoreWithoutAFileKeepsValuesForTheRunAndWarnsOnce) {
    KeyValueStore store({});
    store.setString("a", "1");
    // Without a path a save reports failure, but the values stay readable. The second failed save
    // below must add no second warning.
    EXPECT_FALSE(store.save());
    store.setString("a", "2");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.getString("a"), "2");
    EXPECT_EQ(warnings(), 1u);
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTempFileBehind) {
    TempFolder dir;
    // The folder "sub" does not exist yet, so the replacing has to create it.
    auto file = dir / "sub" / "f.txt";
    std::string error;
    ASSERT_TRUE(AtomicFile::replace(file, "first, rather long content", error)) << error;
    // Shorter than the first content, so a file overwritten in place without truncation would show
    // the old tail.
    ASSERT_TRUE(AtomicFile::replace(file, "second", error)) << error;
    EXPECT_EQ(TempFolder::read(file), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::tempPathFor(file)));
}

// The preferences are shared by the whole process, so each test's folder and variable are undone
// before the next test.
class PreferencesFolderTest : public ::testing::Test {
protected:
    ~PreferencesFolderTest() override {
        // Cleared before the folder is reset, because with no folder set the environment variable
        // decides the place.
        unsetenv(Preferences::kFolderVariable);
        Preferences::setFolder(std::nullopt);
    }
};

TEST_F(PreferencesFolderTest, TheSetFolderWinsOverTheEnvironment) {
    TempFolder a, b;
    setenv(Preferences::kFolderVariable, a.path().c_str(), 1);
    // Drops any folder set earlier, which would otherwise win over the variable.
    Preferences::setFolder(std::nullopt);
    EXPECT_EQ(Preferences::store().file(), a / Preferences::kFileName);
    Preferences::setFolder(b.path());
    EXPECT_EQ(Preferences::store().file(), b / Preferences::kFileName);
}

TEST_F(PreferencesFolderTest, ReopeningAFolderReadsWhatWasSavedAndLosesWhatWasNot) {
    TempFolder dir;
    Preferences::setFolder(dir.path());
    Preferences::store().setString("saved", "yes");
    ASSERT_TRUE(Preferences::store().save());
    Preferences::store().setString("unsaved", "yes");
    // Setting the same folder again must read the file anew; a store kept in memory would still
    // hold "unsaved".
    Preferences::setFolder(dir.path());
    EXPECT_EQ(Preferences::store().getString("saved"), "yes");
    EXPECT_FALSE(Preferences::store().hasKey("unsaved"));
}

} // namespace
} // namespace wm::test
