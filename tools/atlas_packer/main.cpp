// atlas_packer: build-time SVG -> texture atlas tool.
//   atlas_packer [--max-size N] [--padding N] <atlas_dir> <out_dir>   writes
//   <out_dir>/<atlas>.png/.json atlas_packer --check <atlas.json>... verifies written atlases
#include "atlas_builder.h"
#include "atlas_checker.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Exit status 2 keeps a bad command line distinct from a failed build or check, which gives 1.
int usage() {
    std::cerr << "usage: atlas_packer [--max-size N] [--padding N] <atlas_dir> <out_dir>\n"
                 "       atlas_packer --check <atlas.json>...\n";
    return 2;
}

// Goes on after a bad manifest so that one run reports them all. A manifest counts as failed once,
// however many problems it has.
int runChecks(const std::vector<std::string>& manifests) {
    int failed = 0;
    for (const auto& file : manifests) {
        const auto problems = AtlasChecker::check(file);
        for (const auto& p : problems)
            std::cerr << "atlas_packer: " << file << ": " << p << '\n';
        if (!problems.empty()) ++failed;
    }
    std::cout << (manifests.size() - failed) << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

// std::stoi stops at the first character it cannot use, so comparing the used length with the text
// refuses "12px". Text without digits or beyond int range throws and also gives false. After a
// false return, out may already have been overwritten.
bool readInt(const std::string& text, int& out) {
    try {
        std::size_t used = 0;
        out = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

int runBuild(const std::string& atlasDir, const std::string& outDir, const AtlasOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    try {
        const AtlasManifest m = AtlasBuilder(atlasDir, outDir, options).build();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        std::cout << "atlas_packer: " << m.atlas << ": " << m.sprites.size() << " sprites, "
                  << m.width << "x" << m.height << " px, " << ms.count() << " ms\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "atlas_packer: error: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The check mode is recognised only as the first argument; everything after it is taken as a
    // manifest path.
    if (!args.empty() && args[0] == "--check") {
        if (args.size() < 2) return usage();
        return runChecks({args.begin() + 1, args.end()});
    }
    AtlasOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--max-size" || args[i] == "--padding") {
            int value = 0;
            // The test for a following argument must come first, because the next one reads args[i
            // + 1]. Zero passes here for both options; a zero --max-size is refused after the
            // loop.
            if (i + 1 >= args.size() || !readInt(args[i + 1], value) || value < 0 || value > 16384)
                return usage();
            (args[i] == "--max-size" ? options.maxSide : options.padding) = value;
            // Steps over the value just read, which would otherwise be counted as a directory.
            ++i;
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2 || options.maxSide < 1) return usage();
    return runBuild(positional[0], positional[1], options);
}
