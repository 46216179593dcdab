#!/bin/sh
# Sample-content generator: the placeholder sounds of the story-rhyme books, made with sox and
# lame. Regenerate: sh tools/make_rhyme_sounds.sh
# Per book K under assets/StoryRhymes/K/:
#   OPTION_BG/OptMusic.mp3  the mode screen's title tune (about 3 s)
#   mainbg.mp3              the mode screen's music (about 8 s)
#   Music/<song>.mp3        the book's song: a gentle tune repeated for the song's length (longer
#                           than its end tick), as low-rate mono MP3 (8 kHz, 8 kbit/s) so the
#                           repository stays small
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A soft tone: note NAME SECONDS FILE RATE
note() { sox -n -r "$4" -c 1 -b 16 "$3" synth "$2" sine "$1" fade q 0.02 "$2" 0.1 vol 0.3; }
tune() {  # tune RATE OUT NOTE...
  rate=$1 out=$2; shift 2
  i=0
  for n in "$@"; do note "$n" 0.5 "$tmp/n_$i.wav" "$rate"; i=$((i + 1)); done
  files=""
  j=0
  while [ $j -lt $i ]; do files="$files $tmp/n_$j.wav"; j=$((j + 1)); done
  # shellcheck disable=SC2086
  sox $files "$out"
  rm -f "$tmp"/n_*.wav
}
small() { lame --quiet -m m -b 32 --resample 22.05 "$1" "$2"; }
song() { lame --quiet -m m -b 8 --resample 8 "$1" "$2"; }

book() {  # book KEY SONGFILE SECONDS NOTES...
  key=$1 file=$2 secs=$3; shift 3
  dir="$root/assets/StoryRhymes/$key"
  mkdir -p "$dir/OPTION_BG" "$dir/Music"
  tune 22050 "$tmp/title.wav" "$1" "$3" "$5" "$7" "$5" "$3"
  small "$tmp/title.wav" "$dir/OPTION_BG/OptMusic.mp3"
  tune 22050 "$tmp/bg.wav" "$@"
  small "$tmp/bg.wav" "$dir/mainbg.mp3"
  tune 8000 "$tmp/phrase.wav" "$@"
  # 16 notes = 8 s a phrase; repeat it past the song's length, then cut it there.
  reps=$((secs / 8 + 1))
  sox "$tmp/phrase.wav" "$tmp/long.wav" repeat "$reps" trim 0 "$secs"
  song "$tmp/long.wav" "$dir/Music/$file"
}

book uglyduckling_storyRhymes ugly_duckling_rh.mp3 670 \
  C4 E4 G4 E4 F4 A4 G4 E4 D4 F4 E4 C4 D4 E4 C4 C4
book redridinghood_storyRhymes redriding_hood.mp3 600 \
  G4 A4 B4 G4 E4 G4 A4 G4 C5 B4 A4 G4 E4 D4 G4 G4
book threelittlepigs_storyRhymes tlp_rhyme.mp3 580 \
  E4 E4 G4 G4 A4 A4 G4 E4 F4 F4 E4 E4 D4 D4 C4 C4

du -ch "$root"/assets/StoryRhymes/*/Music/*.mp3 | tail -1
