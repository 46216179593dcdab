#!/bin/sh
# Sample-content generator: the settings page's placeholder sound, made with sox and lame (a
# small mono MP3). Regenerate: sh tools/make_parents_sounds.sh
#   CommonSounds/switch/Switch1.mp3  a short two-note click (music or baby mode turned on)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/CommonSounds/switch"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sox -n -r 22050 -c 1 -b 16 "$tmp/a.wav" synth 0.05 square 900 fade q 0.002 0.05 0.03 vol 0.25
sox -n -r 22050 -c 1 -b 16 "$tmp/b.wav" synth 0.07 square 1350 fade q 0.002 0.07 0.04 vol 0.25
sox "$tmp/a.wav" "$tmp/b.wav" "$tmp/switch.wav"
lame --quiet -m m -b 32 --resample 22.05 "$tmp/switch.wav" "$out/Switch1.mp3"
ls -l "$out/Switch1.mp3"
