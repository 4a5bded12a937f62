// A process killed at a random moment while it saves, over and over: the file it leaves always
// loads, and holds one whole save, never a mix of two or a torn one; the next start clears the
// half-written temporary file the kill left.

#include "harness/log_capture.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/key_value_store.h"
#include "storage/temp_folder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wm::test {
namespace {

constexpr int kKeys = 16;
constexpr int kRounds = 200;

// Values of different lengths, so a torn file could not pass for a whole one.
std::string valueFor(int generation, int key) {
    return std::to_string(generation) + ":" +
           std::string(std::size_t(100 + key * 37), char('a' + key));
}

void fill(KeyValueStore& store, int generation) {
    for (int k = 0; k < kKeys; ++k)
        store.setString("key" + std::to_string(k), valueFor(generation, k));
}

// The generation every value of the store was written with, or -1 when they disagree or any
// value is not one a save wrote.
int generationOf(const KeyValueStore& store) {
    if (store.entries().size() != std::size_t(kKeys)) return -1;
    int generation = std::stoi(store.getString("key0").value_or("-1"));
    for (int k = 0; k < kKeys; ++k)
        if (store.getString("key" + std::to_string(k)) != valueFor(generation, k)) return -1;
    return generation;
}

// Tells the parent through `ready` once it has read the file, then saves as fast as it can.
[[noreturn]] void saveForever(const std::filesystem::path& file, int ready) {
    KeyValueStore store(file);
    int generation = generationOf(store);
    char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(2);
    for (;;) {
        fill(store, ++generation);
        store.save();
    }
}

std::size_t tempFilesBeside(const std::filesystem::path& file) {
    std::size_t n = 0;
    std::string prefix = file.filename().string() + ".tmp.";
    for (auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        n += entry.path().filename().string().rfind(prefix, 0) == 0;
    return n;
}

TEST(CrashDuringSave, AKilledSaverAlwaysLeavesOneWholeSave) {
    TempFolder dir;
    auto file = dir / "preferences.json";
    {
        KeyValueStore store(file);
        fill(store, 0);
        ASSERT_TRUE(store.save());
    }
    // The kills spread over about three saves' time, so they land in every phase of a save.
    auto started = std::chrono::steady_clock::now();
    for (int i = 1; i <= 5; ++i) {
        KeyValueStore store(file);
        fill(store, i);
        ASSERT_TRUE(store.save());
    }
    auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now() - started)
                          .count() /
                      5;
    std::uniform_int_distribution<long> killAfter(0, std::max(3 * long(saveMicros), 300L));
    std::mt19937 rng(20240611);
    int lastGeneration = 5;
    int killedMidWrite = 0;
    std::set<int> generationsSeen;
    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) saveForever(file, pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1) << "the saver did not start";
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        usleep(useconds_t(killAfter(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver must die by the kill, round " << round;

        // The saver wrote under its own pid, not ours.
        killedMidWrite += int(tempFilesBeside(file));
        LogCapture log;
        KeyValueStore after(file);
        ASSERT_EQ(tempFilesBeside(file), 0u)
            << "round " << round << ": the start-up after a crash must clear what it left";
        int generation = generationOf(after);
        ASSERT_GE(generation, lastGeneration) << "round " << round << ": torn, mixed or older file";
        EXPECT_EQ(log.count(LogLevel::Warning), 0u) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(KeyValueStore::corruptPathFor(file)));
        lastGeneration = generation;
        generationsSeen.insert(generation);
    }
    // The kills must have landed at different moments for the test to mean anything.
    EXPECT_GT(generationsSeen.size(), std::size_t(kRounds / 4));
    std::cout << "[ info ] " << killedMidWrite << " of " << kRounds
              << " kills left a half-written temporary file\n";
}

} // namespace
} // namespace wm::test
