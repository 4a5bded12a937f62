/*
 * Passes the arguments after the program name to SynthApp and returns its result as the exit code.
 */
#include "synth_app.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    return sound_synth::SynthApp().run(std::vector<std::string>(argv + 1, argv + argc));
}
