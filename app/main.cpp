// Wobbly Meadow: a touch game for toddlers.

#include "platform/host/host_options.h"

#include <cstdio>
#include <string>

// Parses the command line and hands the options to the host; without options it prints the usage,
// exiting 0 for help and 2 otherwise.
int main(int argc, char** argv) {
    std::string error;
    auto options = wm::parseHostOptions(argc, argv, error);
    if (!options) {
        if (error != "help") std::fprintf(stderr, "meadow: %s\n", error.c_str());
        std::fputs(wm::hostUsage(), stderr);
        return error == "help" ? 0 : 2;
    }
    return wm::runHost(*options);
}
