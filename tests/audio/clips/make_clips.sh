#!/usr/bin/env bash
# Regenerates the test clips: soft sine tones of exact lengths (the tests rely on them), a
# voice line in two languages and two music tracks. Needs sox with Vorbis support.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p Sounds Talks Music
tone() { # file seconds frequency
    sox -n -r 44100 -c 1 -C 0 "$1" synth "$2" sine "$3" fade q 0.01 "$2" 0.01 gain -24
}
tone Sounds/beep_500ms.ogg 0.5 660
tone Sounds/beep_250ms.ogg 0.25 880
tone Sounds/hum_5s.ogg 5 220
tone Talks/hello_english.ogg 0.8 440
tone Talks/hello_polish.ogg 1.2 494
tone Music/menu.ogg 2 262
tone Music/game.ogg 3 330
# Not a sound at all: loading it must warn once and give no clip.
printf 'this is not an Ogg Vorbis file\n' > Sounds/broken.ogg
# The clips the game ships are Ogg Opus (needs opusenc).
wav="$(mktemp --suffix=.wav)"
sox -n -r 44100 -c 1 -b 16 "$wav" synth 0.9 sine 523 fade q 0.01 0.9 0.01 gain -24
opusenc --quiet --bitrate 16 --speech "$wav" Talks/hello_opus.ogg
sox -n -r 48000 -c 1 -b 16 "$wav" synth 5 sine 220 fade q 0.01 5 0.01 gain -24
opusenc --quiet --bitrate 32 "$wav" Sounds/hum_5s_opus.ogg
rm -f "$wav"
