#!/bin/sh
# Sample-content generator: the sounds of the mini-games, spoken with espeak-ng and shaped with
# sox, as small mono MP3s (lame). Regenerate: sh tools/make_games_sounds.sh
#   CommonSounds/yoWords/<word>.mp3        the seven praise words of join the dots
#   CommonSounds/emotions/Cheerkids2.mp3   a cheer (voices over a bright rising chord)
#   AppSounds/NextPrevious.mp3             the page turn (a soft swoosh)
#   AppSounds/Shapes/<Shape>.mp3           the ten shape names of the shapes show
#   CommonSounds/other sounds/*.mp3        colouring: a swatch (bubbles), painting (a soft brush
#                                          loop), undo (a pop), the camera's shutter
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

other="$root/assets/CommonSounds/other sounds"
mkdir -p "$other"
sox -n -r 22050 -c 1 -b 16 "$tmp/b1.wav" synth 0.12 sine 600-1400 fade q 0.01 0.12 0.05 vol 0.4
sox -n -r 22050 -c 1 -b 16 "$tmp/b2.wav" synth 0.1 sine 800-1700 fade q 0.01 0.1 0.04 vol 0.35
sox -n -r 22050 -c 1 -b 16 "$tmp/b3.wav" synth 0.14 sine 500-1200 fade q 0.01 0.14 0.06 vol 0.3
sox "$tmp/b1.wav" "$tmp/b2.wav" "$tmp/b3.wav" "$tmp/bubbles.wav"
mp3 "$tmp/bubbles.wav" "$other/BubblesBoiling3.mp3"
sox -n -r 22050 -c 1 -b 16 "$tmp/brush.wav" synth 1.5 brownnoise sinc 200-1500 tremolo 3 40 \
  fade q 0.1 1.5 0.3 vol 0.35
mp3 "$tmp/brush.wav" "$other/Coloring.mp3"
sox -n -r 22050 -c 1 -b 16 "$tmp/pop.wav" synth 0.08 sine 1800-300 fade q 0.002 0.08 0.05 vol 0.5
mp3 "$tmp/pop.wav" "$other/BubbleBurst1.mp3"
sox -n -r 22050 -c 1 -b 16 "$tmp/c1.wav" synth 0.03 whitenoise fade q 0.001 0.03 0.02 vol 0.6
sox -n -r 22050 -c 1 -b 16 "$tmp/c2.wav" synth 0.06 whitenoise fade q 0.001 0.06 0.04 vol 0.4
sox -n -r 22050 -c 1 -b 16 "$tmp/gap.wav" trim 0 0.05
sox "$tmp/c1.wav" "$tmp/gap.wav" "$tmp/c2.wav" "$tmp/shutter.wav"
mp3 "$tmp/shutter.wav" "$other/cameraclick.mp3"

ls -l "$yo" "$shapes" "$other" "$root/assets/CommonSounds/emotions" "$root/assets/AppSounds/NextPrevious.mp3"
