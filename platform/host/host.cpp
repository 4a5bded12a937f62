#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/trace.h"
#include "platform/host/away_pause.h"
#include "platform/host/desktop_services.h"
#include "platform/host/display.h"
#include "platform/host/host_options.h"
#include "platform/host/monkey_run.h"
#include "platform/host/single_instance.h"
#include "platform/host/trace_hooks.h"
#include "platform/input/input_script.h"
#include "platform/pinning/simulated_screen_pinning.h"
#include "platform/render/atlas_library.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_atlas_load.h"
#include "platform/render/sdl_memory_pool.h"
#include "platform/runtime/runtime.h"

#include <cstdio>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace wm {

namespace {

std::optional<InputScript> loadInputScript(const std::string& file) {
    auto text = Resources::readText(file);
    if (!text) {
        Log::error("cannot read input file {}", file);
        return std::nullopt;
    }
    std::string error;
    auto script = InputScript::parse(*text, error);
    // A parse failure is logged here and leaves `script` empty, so the caller treats unreadable
    // and malformed files alike.
    if (!script) Log::error("input file {}: {}", file, error);
    return script;
}

// A headless run has no window a child could leave, so its lock only holds the game's side.
void startLocked(const HostOptions& options) {
    ScreenPinning::requestPinAtStart(options.locked);
    if (!options.locked || !options.headless) return;
    Log::info("headless run started locked: the lock holds inside the game only");
    ScreenPinning::install(std::make_shared<SimulatedScreenPinning>());
}

// The frame loop proper; returns the exit code.
int playFrames(const HostOptions& options, Display& display, Runtime& runtime,
               std::optional<InputScript>& script, std::optional<MonkeyRun>& monkey,
               SingleInstance* instance) {
    AwayPause away(runtime);
    for (std::int64_t frame = 1; options.frames < 0 || frame <= options.frames;) {
        if (!display.pumpEvents(runtime.input()) || Application::quitRequested()) break;
        if (instance && instance->raiseRequested()) {
            Log::info("another launch of the game: brought this window to the front");
            display.raise();
        }
        if (!away.update(display.inView())) {
            display.idle();
            continue;
        }
        if (script) script->feed(frame, runtime.input());
        if (monkey) monkey->feed(runtime);
        runtime.frame(display.frameSeconds());
        SdlMemoryPool::instance().trim();
        if (monkey) monkey->observe(runtime);
        display.present();
        ++frame;
    }
    return 0;
}

// Atlas pages and their decoded images are blocks of megabytes that come and go with scenes. A
// fixed threshold keeps every large block mapped on its own, so freeing one hands it back to the
// system; glibc's sliding threshold would move later ones onto a heap that never shrinks.
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace

int runHost(const HostOptions& options) {
    returnLargeBlocksWhenFreed();
    // Before SDL allocates anything, or it keeps its own heap.
    SdlMemoryPool::install();
    if (!options.dataDir.empty()) Resources::setRoot(options.dataDir);
    if (!options.traceFile.empty() && !Trace::open(options.traceFile)) {
        Log::error("cannot write the trace file {}", options.traceFile);
        return 2;
    }
    std::optional<InputScript> script;
    if (!options.inputFile.empty()) {
        script = loadInputScript(options.inputFile);
        if (!script) return 2;
    }

    // Windows are one per user; headless runs (tests, soaks, screenshots) never count.
    std::optional<SingleInstance> instance;
    if (!options.headless) {
        instance.emplace(SingleInstance::defaultName());
        if (instance->claim() == SingleInstance::Claim::Another) {
            std::fputs("meadow: the game is already running; brought its window to the front\n",
                       stderr);
            return 0;
        }
    }

    // Only the atlas descriptions' names: each scene's load decodes the atlases it names. The
    // first scene's decode while the window, the sound device and the runtime start.
    AtlasLibrary::instance().index(Resources::root() / "atlases");
    auto firstAtlases = SceneAtlasLoad::forSceneFile(options.scene);

    auto display = options.headless ? makeHeadlessDisplay(options) : makeSdlDisplay(options);
    if (!display) {
        std::fputs("meadow: cannot open the game's window (see the error above)\n", stderr);
        return 3;
    }
    if (!options.headless) DesktopServices::install();
    startLocked(options);

    int code = 0;
    {
        Runtime runtime(options.seed);
        TraceHooks traceHooks(runtime);
        // A soak run draws nothing unless asked for a picture: the game logic is what it tests.
        bool draw = !(options.monkey && options.headless && options.screenshotFile.empty());
        if (auto* render = runtime.system<RenderSystem>(); render && draw)
            render->setBackend(display->renderBackend());
        std::optional<MonkeyRun> monkey;
        if (options.monkey)
            monkey.emplace(options.seed.value_or(1), Application::screenWidth(),
                           Application::screenHeight());
        if (firstAtlases) firstAtlases->finish(); // uploads them to the back end just set
        if (!runtime.scenes().loadFirstScene(options.scene, std::move(firstAtlases))) {
            code = 4;
        } else {
            code = playFrames(options, *display, runtime, script, monkey,
                              instance ? &*instance : nullptr);
            if (!options.screenshotFile.empty() && !display->screenshot(options.screenshotFile))
                Log::warning("no screenshot written to {}", options.screenshotFile);
        }
        if (monkey) {
            std::printf("%s\n", monkey->summary().c_str());
            std::fflush(stdout);
            if (monkey->errors() > 0) code = 5;
        }
    }
    if (options.locked && options.headless) ScreenPinning::install(nullptr);
    Trace::close();
    return code;
}

} // namespace wm
