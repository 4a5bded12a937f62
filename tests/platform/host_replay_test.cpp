// Replays: the app run twice in one process with the same seed and input writes the same trace.

#include "core/events/event_aggregator.h"
#include "harness/fixture_scenes.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/host/host_options.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/component_registry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace wm::test {
namespace {

// Answers each new touch and the back key with random choices, new objects and a message, so
// the trace shows whether a run repeats.
class ReplayProbe : public Component {
protected:
    // Touches, pointer and key are handled in a fixed order, because each answer draws from the
    // shared random sequence: a different order would hand out different rolls and change the
    // trace.
    void Update() override {
        auto& input = Runtime::current().input();
        for (auto& t : input.touches())
            if (t.phase == TouchPhase::Began) answer(t.position);
        if (input.pointerPressed()) answer(input.pointerPosition());
        if (input.keyDown(Key::Escape))
            Log::warning("back pressed, roll {}", Random::range(0, 1000));
    }

private:
    void answer(Vec2 at) {
        int roll = Random::range(0, 1000);
        Log::info("touch at {} {}, roll {}", at.x, at.y, roll);
        // Without a Props child the seed becomes a root object.
        auto* props = transform().find("Props");
        // The roll is part of the name, so a different random sequence also shows in the names of
        // the objects.
        auto seed = GameObject::create("Seed" + std::to_string(roll),
                                       props ? &props->gameObject() : nullptr);
        // The delay is a further draw, so the moment of destruction depends on the seed too. At
        // 0.2 at most, it has to run out within the 40 frames of a run, as the test counts three
        // objects destroyed.
        GameObject::destroy(seed.get(), Random::range(0.05f, 0.2f));
        Events::EventAggregator::Instance().PublishEvent(Events::ScreenBeingChanged("roll"));
    }
};

WM_REGISTER_COMPONENT_NO_FIELDS(ReplayProbe)

std::string readFile(const std::filesystem::path& p) {
    // Read as raw bytes, so traces are compared exactly. A file that cannot be opened gives an
    // empty string, which the replay test rules out before comparing.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HostReplay : public ::testing::Test {
protected:
    FixtureScenes scenes; // the app points the data root elsewhere; this puts it back
    // The process id keeps test processes running side by side out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("meadow_replay_" + std::to_string(::getpid()));

    void SetUp() override {
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the script is on
        // disk before a run opens it. Each line starts with its frame number, and frame 10 has two
        // events for the same finger.
        std::ofstream(dir / "input.txt") << "# two taps, a click and the back key\n"
                                            "2 touch down 0 100 200\n"
                                            "4 touch up 0 100 200\n"
                                            "6 pointer down 10 10\n"
                                            "7 pointer up 10 10\n"
                                            "8 key down escape\n"
                                            "9 key up escape\n"
                                            "10 touch down 1 300 300\n"
                                            "10 touch move 1 310 300\n"
                                            "12 touch up 1 320 300\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the whole app headless for 40 frames on the shared script and returns its trace. The
    // name gives each run a trace file of its own, so a second run does not overwrite the first. A
    // failed exit code is noted, but the trace is still returned.
    std::string run(const std::string& name, std::uint64_t seed) {
        HostOptions o;
        o.headless = true;
        o.frames = 40;
        o.scene = "Replay";
        o.seed = seed;
        o.inputFile = (dir / "input.txt").string();
        o.traceFile = (dir / (name + ".jsonl")).string();
        o.dataDir = fixturesDir().string();
        EXPECT_EQ(runHost(o), 0);
        return readFile(o.traceFile);
    }
};

// Counts lines, not hits: a line that holds the text twice adds one.
std::size_t linesWith(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.find(what) != std::string::npos;
    return n;
}

TEST_F(HostReplay, TwoRunsWithTheSameSeedAndInputWriteTheSameTrace) {
    auto first = run("first", 7);
    // Runs in the same process, so state left behind by the first run would show as a difference.
    auto second = run("second", 7);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    EXPECT_EQ(linesWith(first, R"("event":"scene")"), 1u);
    EXPECT_EQ(linesWith(first, R"("to":"Replay")"), 1u);
    // Three touch or click rolls and the back key's warning make four. It is a lower bound, so
    // other log lines do not break it.
    EXPECT_GE(linesWith(first, R"("event":"log")"), 4u);
    EXPECT_EQ(linesWith(first, R"("level":"warning")"), 1u) << "the back key";
    // Moves and releases in the script publish nothing, as the probe answers just the start of a
    // touch or a press.
    EXPECT_EQ(linesWith(first, R"("event":"message")"), 3u) << "two taps and a click";
    EXPECT_EQ(linesWith(first, R"("event":"object_created")"), 2u + 3u) << "the scene, three seeds";
    EXPECT_EQ(linesWith(first, R"("event":"object_destroyed")"), 3u);
}

TEST_F(HostReplay, AnotherSeedWritesAnotherTrace) {
    // The two runs may happen in either order, which is harmless as each has its own file and
    // seed.
    EXPECT_NE(run("seven", 7), run("eight", 8));
}

} // namespace
} // namespace wm::test
