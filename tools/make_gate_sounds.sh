#!/bin/sh
# Sample-content generator: the parental gate's placeholder sounds, made with sox, lame and
# espeak-ng (small mono MP3s). Regenerate: sh tools/make_gate_sounds.sh
#   AppSounds/success.mp3                    a rising two-note chime (a right year)
#   AppSounds/buzzer.mp3                     a low buzz (a wrong year)
#   CommonSounds/Sfx/SfxComputerError27.mp3  the tick's sparkle (plays with the chime)
#   AppSounds/ParentalGate/<code>.mp3        the spoken prompt, one per UI language
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
app="$root/assets/AppSounds"
sfx="$root/assets/CommonSounds/Sfx"
mkdir -p "$app/ParentalGate" "$sfx"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mp3() { lame --quiet -m m -b 32 --resample 22.05 "$1" "$2"; }

sox -n -r 22050 -c 1 -b 16 "$tmp/s1.wav" synth 0.15 sine E5 fade q 0.01 0.15 0.05 vol 0.35
sox -n -r 22050 -c 1 -b 16 "$tmp/s2.wav" synth 0.3 sine A5 fade q 0.01 0.3 0.15 vol 0.35
sox "$tmp/s1.wav" "$tmp/s2.wav" "$tmp/success.wav"
mp3 "$tmp/success.wav" "$app/success.mp3"

sox -n -r 22050 -c 1 -b 16 "$tmp/buzzer.wav" synth 0.45 square 110 fade q 0.01 0.45 0.1 vol 0.25
mp3 "$tmp/buzzer.wav" "$app/buzzer.mp3"

sox -n -r 22050 -c 1 -b 16 "$tmp/tick.wav" synth 0.25 sine 1500-2500 fade q 0.005 0.25 0.1 vol 0.3
mp3 "$tmp/tick.wav" "$sfx/SfxComputerError27.mp3"

# The prompt in each UI language (espeak-ng voice, then the text).
prompt() {
  espeak-ng -v "$2" -s 150 -w "$tmp/p.wav" "$3"
  sox "$tmp/p.wav" -r 22050 -c 1 -b 16 "$tmp/p22.wav"
  mp3 "$tmp/p22.wav" "$app/ParentalGate/$1.mp3"
}
prompt en en "Grown-ups, please enter your year of birth."
prompt fr fr "Les parents, entrez votre année de naissance."
prompt es es "Padres, introduzcan su año de nacimiento."
prompt zh-CN cmn "请家长输入出生年份。"

ls -l "$app/success.mp3" "$app/buzzer.mp3" "$sfx/SfxComputerError27.mp3" "$app/ParentalGate"
