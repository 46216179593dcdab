#!/bin/sh
# Sample-content generator: the placeholder sounds of the sound player, made with sox and lame
# (small mono MP3s). Regenerate: sh tools/make_sounds.sh
#   AppSounds/ButtonSound.mp3  the shared button click (a short soft blip)
#   AppSounds/AppBG.mp3        the app music (a calm four-note loop, about 4 s)
#   AppSounds/Bg3.mp3          the music two games play (a brighter loop, about 4 s)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/AppSounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A short tone with a quick fade: note NAME SECONDS FILE
note() { sox -n -r 22050 -c 1 -b 16 "$3" synth "$2" sine "$1" fade q 0.02 "$2" 0.08 vol 0.35; }

mp3() { lame --quiet -m m -b 32 --resample 22.05 "$1" "$2"; }

sox -n -r 22050 -c 1 -b 16 "$tmp/click.wav" synth 0.09 sine 1200-700 fade q 0.005 0.09 0.05 vol 0.4
mp3 "$tmp/click.wav" "$out/ButtonSound.mp3"

i=0
for n in C4 E4 G4 E4 F4 A4 G4 E4; do note "$n" 0.5 "$tmp/bg_$i.wav"; i=$((i + 1)); done
sox "$tmp"/bg_[0-7].wav "$tmp/appbg.wav"
mp3 "$tmp/appbg.wav" "$out/AppBG.mp3"

i=0
for n in G4 B4 D5 B4 C5 E5 D5 B4; do note "$n" 0.5 "$tmp/g3_$i.wav"; i=$((i + 1)); done
sox "$tmp"/g3_[0-7].wav "$tmp/bg3.wav"
mp3 "$tmp/bg3.wav" "$out/Bg3.mp3"

ls -l "$out/ButtonSound.mp3" "$out/AppBG.mp3" "$out/Bg3.mp3"
