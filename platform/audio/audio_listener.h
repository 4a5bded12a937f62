#pragma once
// The ear of the game. Its pause silences every sound at once, those already playing and those
// started while it holds; the sound switch of the options drives it.

namespace wm {

class AudioListener {
public:
    AudioListener() = delete;

    static bool pause();
    static void setPause(bool paused);
};

} // namespace wm
