// Every runtime of the test program records its sounds instead of opening the sound device,
// whatever an earlier test did to SDL; a test that wants the device selects it itself.

#include "platform/audio/audio_system.h"

namespace {
const bool g_recordSounds = (wm::AudioSystem::selectOutput(wm::AudioOutput::Recording), true);
}
