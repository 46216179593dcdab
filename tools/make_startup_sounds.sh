#!/bin/sh
# Sample-content generator: the logo's jingle, made with sox and lame (a small mono MP3).
# Regenerate: sh tools/make_startup_sounds.sh
#   AppSounds/AppLogo.mp3  the logo jingle (a rising three-note chime, about 1.2 s)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/AppSounds"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
for n in C5 E5 G5; do
  sox -n -r 22050 -c 1 -b 16 "$tmp/n_$i.wav" synth 0.4 sine "$n" fade q 0.02 0.4 0.15 vol 0.35
  i=$((i + 1))
done
sox "$tmp"/n_[0-2].wav "$tmp/logo.wav"
lame --quiet -m m -b 32 --resample 22.05 "$tmp/logo.wav" "$out/AppLogo.mp3"
ls -l "$out/AppLogo.mp3"
