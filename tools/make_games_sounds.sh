#!/bin/sh
# Sample-content generator: the sounds of the mini-games, spoken with espeak-ng and shaped with
# sox, as small mono MP3s (lame). Regenerate: sh tools/make_games_sounds.sh
#   CommonSounds/yoWords/<word>.mp3        the seven praise words of join the dots
#   CommonSounds/emotions/Cheerkids2.mp3   a cheer (voices over a bright rising chord)
#   AppSounds/NextPrevious.mp3             the page turn (a soft swoosh)
#   AppSounds/Shapes/<Shape>.mp3           the ten shape names of the shapes show
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mp3() { lame --quiet -m m -b 32 --resample 22.05 "$1" "$2"; }
# A friendly spoken phrase: say TEXT FILE.mp3
say() {
  espeak-ng -v en-us+f3 -s 140 -p 60 -w "$tmp/say.wav" "$1"
  sox "$tmp/say.wav" -r 22050 -c 1 -b 16 "$tmp/say22.wav" norm -3 fade q 0.01 -0 0.05
  mkdir -p "$(dirname "$2")"
  mp3 "$tmp/say22.wav" "$2"
}

yo="$root/assets/CommonSounds/yoWords"
say "Excellent!" "$yo/Excellent.mp3"
say "Awesome!" "$yo/Awesome.mp3"
say "Amazing!" "$yo/Amazing.mp3"
say "Fantastic!" "$yo/Fantastic.mp3"
say "Good job!" "$yo/Good_Job.mp3"
say "Great work!" "$yo/Great_work.mp3"
say "Marvelous!" "$yo/Marvelous.mp3"

# The cheer: "hooray" in two voices over a rising major chord and a little applause noise.
espeak-ng -v en-us+f3 -s 150 -p 80 -w "$tmp/h1.wav" "Hooray! Yay!"
espeak-ng -v en-us+m3 -s 150 -p 70 -w "$tmp/h2.wav" "Hooray! Yay!"
for f in h1 h2; do sox "$tmp/$f.wav" -r 22050 -c 1 -b 16 "$tmp/${f}r.wav"; done
sox -n -r 22050 -c 1 -b 16 "$tmp/chord.wav" synth 1.6 sine C5 sine E5 sine G5 \
  fade q 0.05 1.6 0.6 vol 0.25
sox -n -r 22050 -c 1 -b 16 "$tmp/clap.wav" synth 1.6 pinknoise tremolo 9 90 fade q 0.1 1.6 0.8 \
  vol 0.12
sox -m "$tmp/h1r.wav" "$tmp/h2r.wav" "$tmp/chord.wav" "$tmp/clap.wav" "$tmp/cheer.wav" norm -3
mkdir -p "$root/assets/CommonSounds/emotions"
mp3 "$tmp/cheer.wav" "$root/assets/CommonSounds/emotions/Cheerkids2.mp3"

# The page turn: a short filtered noise sweep.
sox -n -r 22050 -c 1 -b 16 "$tmp/turn.wav" synth 0.35 pinknoise sinc 400-3000 \
  fade q 0.05 0.35 0.2 vol 0.5
mp3 "$tmp/turn.wav" "$root/assets/AppSounds/NextPrevious.mp3"

shapes="$root/assets/AppSounds/Shapes"
for s in Circle Triangle Square Oval Star Diamond Rectangle Heart Pentagon Hexagon; do
  word=$(echo "$s" | tr 'A-Z' 'a-z')
  say "$word" "$shapes/$s.mp3"
done

ls -l "$yo" "$shapes" "$root/assets/CommonSounds/emotions" "$root/assets/AppSounds/NextPrevious.mp3"
