#!/bin/sh
# Sample-content generator: the bundle page's voice-over, made with espeak-ng, sox and lame (a
# small mono MP3). Regenerate: sh tools/make_promo_sounds.sh
#   "AppSounds/LandingPageVoiceOver/Check out all the Trundlia+ apps now!.mp3"
# The file name holds blanks, "+" and "!": the app looks it up as a literal path.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/AppSounds/LandingPageVoiceOver"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

espeak-ng -v en -s 150 -w "$tmp/vo.wav" "Check out all the Trundlia plus apps now!"
sox "$tmp/vo.wav" -r 22050 -c 1 -b 16 "$tmp/vo22.wav"
lame --quiet -m m -b 32 --resample 22.05 "$tmp/vo22.wav" \
  "$out/Check out all the Trundlia+ apps now!.mp3"

ls -l "$out"
