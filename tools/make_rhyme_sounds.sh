#!/bin/sh
# Sample-content generator: the placeholder sounds of the story-rhyme books, made with sox and
# lame. Regenerate: sh tools/make_rhyme_sounds.sh
# Per book K under assets/StoryRhymes/K/:
#   OPTION_BG/OptMusic.mp3  the mode screen's title tune (about 3 s)
#   mainbg.mp3              the mode screen's music (about 8 s)
#   Music/<song>.mp3        the book's song: a gentle tune repeated for the song's length (longer
#                           than its end tick), as low-rate mono MP3 (8 kHz, 8 kbit/s) so the
#                           repository stays small
#   Music/UglyDuck_MusicLoop.mp3  the duckling's reading music loop (about 8 s)
#   Music/ud_sc1.mp3 ...    the duckling's page narrations, read by espeak-ng from DATA/pages.txt
#   Music/sr_uglyduckling_*.mp3  the duckling's tap sounds of scenes 1-4: quacks, peeps, claps,
#                           cracks, a croak and chirps (short, 32 kbit/s)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A soft tone: note NAME SECONDS FILE RATE
note() { sox -D -n -r "$4" -c 1 -b 16 "$3" synth "$2" sine "$1" fade q 0.02 "$2" 0.1 vol 0.3; }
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

# Tap sounds: tap NAME KIND SECONDS
duckdir="$root/assets/StoryRhymes/uglyduckling_storyRhymes/Music"
tap() {
  w="$tmp/tap.wav"
  case "$2" in
    quack) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sawtooth 520-380 fade q 0.01 "$3" 0.08 vol 0.25 ;;
    peep)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 1800-2400 fade q 0.01 "$3" 0.05 vol 0.3 ;;
    clap)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" whitenoise fade q 0.002 "$3" 0.12 vol 0.3 ;;
    crack) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" pinknoise fade q 0.001 "$3" 0.2 vol 0.35 ;;
    croak) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" square 110-90 fade q 0.02 "$3" 0.1 vol 0.2 ;;
    chirp) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 2600-3400 tremolo 12 80 fade q 0.01 "$3" 0.05 vol 0.25 ;;
    hop)   sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 300-900 fade q 0.01 "$3" 0.1 vol 0.3 ;;
    step)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 700 fade q 0.005 "$3" 0.1 vol 0.3 ;;
  esac
  small "$w" "$duckdir/sr_uglyduckling_$1.mp3"
}
tap sc1_eggscrack crack 0.5
tap sc1_rabbit hop 0.6
tap sc1_egg crack 0.7
tap sc1_motherduck quack 0.6
tap sc1_leftduckling peep 0.3
tap sc1_rightduckling peep 0.4
tap sc1_rabbitclap clap 0.15
tap sc2_motherduck quack 0.7
tap sc2_whiteduck quack 0.5
tap sc2_duck2walking1 step 0.2
tap sc2_duck2walking2 step 0.2
tap sc2_duckwalkingtick step 0.15
tap sc2_duckwalkingtock step 0.15
tap sc2_duckonrock hop 0.3
tap sc2_egg crack 0.3
tap peep1 peep 0.3
tap peep2 peep 0.35
tap sc3_motherduck quack 0.7
tap sc3_whiteduck quack 0.4
tap sc3_eggburst crack 0.8
tap sc3_ducklingclap clap 0.15
tap sc3_duckballoons peep 0.6
tap sc3_ducklingball hop 0.4
tap sc3_duckjump hop 0.4
tap sc4_motherduck quack 0.5
tap sc4_ducklingquack peep 0.4
tap sc4_duckwingflap clap 0.3
tap sc4_ducksneeze crack 0.3
tap sc4_ducklingjump hop 0.4
tap sc4_uglyduck quack 0.15
tap sc4_frog croak 0.6
tap sc4_birds chirp 1.2

# The duckling's reading music loop and page narrations (mono, 16 kbit/s).
tune 22050 "$tmp/loop.wav" E4 G4 C5 G4 A4 F4 D4 G4 E4 C4 D4 E4 F4 E4 D4 C4
sox "$tmp/loop.wav" "$tmp/loopq.wav" vol 0.5
small "$tmp/loopq.wav" "$duckdir/UglyDuck_MusicLoop.mp3"
n=1
while IFS= read -r page; do
  espeak-ng -v en-gb -s 150 -w "$tmp/page.wav" "$page"
  lame --quiet -m m -b 16 --resample 16 "$tmp/page.wav" "$duckdir/ud_sc$n.mp3"
  n=$((n + 1))
done < "$root/assets/StoryRhymes/uglyduckling_storyRhymes/DATA/pages.txt"

du -ch "$root"/assets/StoryRhymes/*/Music/*.mp3 | tail -1
