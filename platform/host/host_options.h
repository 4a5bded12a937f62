#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace wm {

struct HostOptions {
    bool headless = false;
    bool monkey = false;      // random toddler input every frame (soak test)
    bool locked = false;      // the child lock is on from the first scene
    bool fullscreen = false;  // the installed menu entry asks for it
    std::int64_t frames = -1; // -1: until the window closes or the game quits
    std::string scene = "Menu";
    std::optional<std::uint64_t> seed;
    std::string inputFile, traceFile, screenshotFile, dataDir;
    int width = 1280, height = 720; // pixels
};

// Parses the command line; on a bad option returns null and sets `error`.
std::optional<HostOptions> parseHostOptions(int argc, char** argv, std::string& error);
const char* hostUsage();

// Runs the game; returns the process exit code.
int runHost(const HostOptions& options);

} // namespace wm
