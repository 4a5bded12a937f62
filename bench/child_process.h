#pragma once
// Runs one of our own executables to the end and reports its wall time and peak resident
// memory (sampled every 2 ms; a peak shorter than that can slip by), so a bench can set the game
// beside a baseline program measured the same way.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace wm::bench {

struct ChildRun {
    double milliseconds = 0;
    long peakRssKiB = 0;
    int exitCode = -1;
};

// VmHWM of a live process, 0 when it cannot be read.
inline long highWaterKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// `env` entries ("NAME=value") are added to this process's environment for the child.
inline std::optional<ChildRun> runChild(const std::vector<std::string>& argv,
                                        const std::vector<std::string>& env = {}) {
    std::vector<char*> args, envp;
    for (auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    // The kernel's own peak for a spawned child starts from ours (it shares our memory until it
    // loads its program), so the child's high-water mark is read while it runs.
    ChildRun run;
    int status = 0;
    for (;;) {
        long hwm = highWaterKiB(pid);
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return std::nullopt;
        run.peakRssKiB = std::max(run.peakRssKiB, hwm);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace wm::bench
