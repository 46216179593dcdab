#!/bin/sh
# Sample-content generator: the category voice-overs (AppSounds/CategoryVOs/<sentence>.mp3, the
# file names CategoriesVO lists), each a short two-note chime whose pitch differs per category,
# made with sox and lame. Regenerate: sh tools/make_category_vos.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/assets/AppSounds/CategoryVOs"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while IFS= read -r name; do
  [ -n "$name" ] || continue
  f1=$((440 + i * 30)); f2=$((660 + i * 30))
  sox -n -r 22050 -c 1 -b 16 "$tmp/a.wav" synth 0.25 sine "$f1" fade q 0.02 0.25 0.06 vol 0.35
  sox -n -r 22050 -c 1 -b 16 "$tmp/b.wav" synth 0.35 sine "$f2" fade q 0.02 0.35 0.1 vol 0.35
  sox "$tmp/a.wav" "$tmp/b.wav" "$tmp/vo.wav"
  lame --quiet -m m -b 32 --resample 22.05 "$tmp/vo.wav" "$out/$name.mp3"
  i=$((i + 1))
done <<'LIST'
Are you ready to read some awesome stories
Trace letters numbers and shapes!
Fables with a lesson to learn!
Make friends with shapes!
We love vegetables!
Moral stories are great!
Enchanting fairy tales!
Fruits are amazing!
Begin your reading journey!
Stories about animals!
Know more about animals!
Bedtime storybook!
Stories about letter sounds!
Stories that teach good manners!
Learn about vehicles!
Find out what Pemsy is doing!
Travel through space!
Time for some fun!
We love holidays!
LIST
ls "$out" | wc -l
