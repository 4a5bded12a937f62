// What a player downloads: "package_bytes = N" for the stripped game binary plus every file under
// the build's resources/ (all the game loads), with the share of each resource folder.

#include "built_resources.h"
#include "child_process.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Weighs what ships by running a strip tool on a temporary copy of the game binary, then adding up
// the regular files under the resource root. The sizes gather in a map keyed by folder, so parts
// print in name order before their total. The benchmark runs pointAtBuiltResources before it reads
// Resources::root(), and skips when that or the binary is missing.
std::uintmax_t strippedSize(const fs::path& binary) {
    auto copy = fs::temp_directory_path() / ("meadow-bench-stripped-" + std::to_string(getpid()));
    std::uintmax_t size = 0;
    for (const char* strip : {"/usr/bin/strip", "/usr/bin/llvm-strip"}) {
        if (!fs::exists(strip)) continue;
        auto run = wm::bench::runChild({strip, "-o", copy.string(), binary.string()});
        if (run && run->exitCode == 0) {
            size = fs::file_size(copy);
            break;
        }
    }
    std::error_code ec;
    // The error code overload does not throw when no tool ran and there is no copy to remove.
    fs::remove(copy, ec);
    return size ? size : fs::file_size(binary); // unstripped when no strip tool is there
}

void BM_PackageBytes(benchmark::State& state) {
    if (!wm::bench::pointAtBuiltResources() || !fs::exists(MEADOW_GAME_BINARY)) {
        state.SkipWithError("no built game and resources");
        return;
    }
    for (auto _ : state) {
        std::map<std::string, std::uintmax_t> parts;
        parts["binary"] = strippedSize(MEADOW_GAME_BINARY);
        fs::path root = wm::Resources::root();
        for (auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            auto rel = fs::relative(e.path(), root);
            std::string part = rel.begin()->string();
            // Audio is split one level deeper when a file sits in a subfolder: audio/x/y.ogg has
            // three path parts and counts under audio/x, while audio/y.ogg has two and stays under
            // audio. A file directly in the root becomes a part under its own name.
            if (part == "audio" && std::distance(rel.begin(), rel.end()) > 2)
                part += "/" + std::next(rel.begin())->string();
            parts[part] += e.file_size();
        }
        std::uintmax_t total = 0;
        for (auto& [name, bytes] : parts) {
            std::printf("package_part %s = %ju\n", name.c_str(), bytes);
            total += bytes;
        }
        std::printf("package_bytes = %ju\n", total);
        state.counters["bytes"] = double(total);
    }
}
BENCHMARK(BM_PackageBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
