// Temporary files of interrupted saves: the next start removes those of runs that are gone and
// leaves alone those of a copy still saving, and anything that is not ours.

#include "platform/storage/atomic_file.h"
#include "platform/storage/key_value_store.h"
#include "storage/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wm::test {
namespace {

void touch(const std::filesystem::path& p) {
    std::ofstream(p) << "{\"half\":";
}

// A pid that surely belongs to no running process: a child that has already been reaped.
pid_t deadPid() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST(StaleTempFiles, OnlyTheFilesOfGoneRunsAreRemoved) {
    TempFolder dir;
    auto file = dir / "preferences.json";
    auto name = [&](const std::string& suffix) { return dir / ("preferences.json" + suffix); };
    struct Case {
        std::string suffix;
        bool removed;
    } cases[] = {
        {".tmp." + std::to_string(deadPid()), true},    // a crashed run
        {".tmp." + std::to_string(::getpid()), true},   // this run has not saved yet
        {".tmp." + std::to_string(::getppid()), false}, // a copy that still runs
        {".tmp.notapid", false},                        // not a name we write
        {".tmp.", false},
        {".corrupt", false},
    };
    for (auto& c : cases)
        touch(name(c.suffix));
    touch(dir / "other.json.tmp.1");

    KeyValueStore store(file);

    for (auto& c : cases)
        EXPECT_EQ(!std::filesystem::exists(name(c.suffix)), c.removed) << c.suffix;
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp.1")) << "another file's temporaries";
}

} // namespace
} // namespace wm::test
