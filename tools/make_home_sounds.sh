#!/bin/sh
# Sample-content generator: the home screen's placeholder sounds, made with sox and lame (small
# mono MP3s). Regenerate: sh tools/make_home_sounds.sh
#   AppSounds/PlayButton.mp3  a bright upward sweep (the play tap)
#   AppSounds/TapSound.mp3    a short soft click (played with it)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
app="$root/assets/AppSounds"
mkdir -p "$app"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mp3() { lame --quiet -m m -b 32 --resample 22.05 "$1" "$2"; }

sox -n -r 22050 -c 1 -b 16 "$tmp/play.wav" synth 0.35 sine 440-1320 fade q 0.01 0.35 0.12 vol 0.35
mp3 "$tmp/play.wav" "$app/PlayButton.mp3"

sox -n -r 22050 -c 1 -b 16 "$tmp/tap.wav" synth 0.06 triangle 1800 fade q 0.002 0.06 0.04 vol 0.3
mp3 "$tmp/tap.wav" "$app/TapSound.mp3"

ls -l "$app/PlayButton.mp3" "$app/TapSound.mp3"
