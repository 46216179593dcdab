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
#   Music/sr_uglyduckling_*.mp3  the duckling's tap sounds of its sixteen scenes: quacks, peeps,
#                           claps, cracks, croaks, chirps, baas, oinks, barks, squeaks, splashes
#                           and more (short, 32 kbit/s); and scene 16's sr_redriding_sc16_house
#   Music/sr_tlp_*.mp3, narration_tlp_sc*.mp3, 3Pigs_Scene_Nov18__MusicLoop1.mp3  the three
#                           pigs' tap sounds, page narrations and reading music loop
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
    baa)   sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sawtooth 320-280 tremolo 7 70 fade q 0.02 "$3" 0.1 vol 0.2 ;;
    oink)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" square 190-130 fade q 0.01 "$3" 0.08 vol 0.2 ;;
    bark)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sawtooth 650-300 fade q 0.005 "$3" 0.05 vol 0.25 ;;
    squeak) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 2000-2900 fade q 0.01 "$3" 0.05 vol 0.25 ;;
    whoosh) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" brownnoise fade q 0.1 "$3" 0.2 vol 0.4 ;;
    splash) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" pinknoise lowpass 1200 fade q 0.005 "$3" 0.2 vol 0.4 ;;
    growl) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sawtooth 95-75 tremolo 14 60 fade q 0.02 "$3" 0.1 vol 0.25 ;;
    meow)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 650-1000 fade q 0.02 "$3" 0.15 vol 0.3 ;;
    chime) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 1320 fade q 0.005 "$3" 0.5 vol 0.25 ;;
    buzz)  sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" square 240 tremolo 30 80 fade q 0.01 "$3" 0.05 vol 0.12 ;;
    laugh) sox -n -r 22050 -c 1 -b 16 "$w" synth "$3" sine 620 tremolo 9 90 fade q 0.01 "$3" 0.05 vol 0.3 ;;
  esac
  small "$w" "$duckdir/${4:-sr_uglyduckling_$1}.mp3"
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
tap sc5_sheep baa 0.8
tap sc5_hen chirp 0.25
tap sc5_uglyduck quack 0.4
tap sc5_pig oink 0.5
tap sc5_motherduck quack 0.6
tap sc5_ducklingjump hop 0.4
tap sc5_ducklinglaugh laugh 0.6
tap sc5_duckonwater splash 0.5
tap sc6_motherduck quack 0.6
tap sc6_uglyduck quack 0.4
tap sc6_danceduck1 step 0.3
tap sc6_danceduck2 hop 0.3
tap sc6_duckjump hop 0.4
tap sc6_pig oink 0.6
tap sc6_hencluck chirp 0.4
tap sc7_duckball hop 0.4
tap sc7_duckclapping clap 0.2
tap sc7_duckjump1 hop 0.4
tap sc7_duckjump2 splash 0.4
tap sc7_ducktube splash 0.6
tap sc7_uglyduck quack 0.4
tap sc7_fish1 splash 0.3
tap sc7_fish2 splash 0.4
tap sc8_dog bark 0.3
tap sc8_beaver crack 0.3
tap sc8_tree whoosh 0.5
tap sc8_uglyduck quack 0.4
tap sc8_birds chirp 1.0
tap sc9_duckleft quack 0.5
tap sc9_duckmiddle quack 0.6
tap sc9_duckright quack 0.4
tap sc9_uglyduck peep 0.4
tap sc10_squirrel squeak 0.3
tap sc10_uglyduck peep 0.5
tap sc10_rat squeak 0.2
tap sc10_bear growl 0.4
tap sc10_clouds whoosh 1.0
tap sc11_uglyduck quack 0.5
tap sc11_browncat meow 0.6
tap sc11_pinkcat meow 0.5
tap sc11_dog bark 0.3
tap sc11_rat squeak 0.3
tap sc11_sun chime 0.8
tap sc12_uglyduck peep 0.6
tap sc12_pinkbear growl 0.5
tap sc12_brownrabbit hop 0.5
tap sc12_tree whoosh 0.5
tap sc12_snowfalltree whoosh 0.8
tap sc12_ant step 0.2
tap sc13_tree whoosh 0.2
tap sc13_sun chime 0.8
tap sc13_frog croak 0.6
tap sc13_swanwalk1 step 0.2
tap sc13_swanwalk2 step 0.2
tap sc13_swan_flap clap 0.4
tap sc13_butterfly chime 0.4
tap sc13_birds1 chirp 0.8
tap sc13_birds2 chirp 0.6
tap squeak1 squeak 0.3
tap squeak2 squeak 0.25
tap squeak4 squeak 0.35
tap squeak6 squeak 0.2
tap sc14_squirrel squeak 0.4
tap sc14_owl growl 0.6
tap sc14_squeakflap clap 0.4
tap sc14_swanscratching crack 0.4
tap sc14_swanflap clap 0.5
tap sc15_squirrel meow 0.5
tap sc15_cox1 bark 0.4
tap sc15_cox2 growl 0.4
tap 'sc15_swan(uglyduck)' squeak 0.5
tap sc15_swanlaughing laugh 0.7
tap sc16_girl laugh 0.6
tap sc16_boy laugh 0.5
tap sc16_dog bark 0.3
tap house chime 0.6 sr_redriding_sc16_house

# The duckling's reading music loop and page narrations (mono, 16 kbit/s).
tune 22050 "$tmp/loop.wav" E4 G4 C5 G4 A4 F4 D4 G4 E4 C4 D4 E4 F4 E4 D4 C4
sox "$tmp/loop.wav" "$tmp/loopq.wav" vol 0.5
small "$tmp/loopq.wav" "$duckdir/UglyDuck_MusicLoop.mp3"
# Page narrations: narrate BOOK_KEY FOLDER PREFIX reads each line of the book's pages.txt.
narrate() {
  n=1
  while IFS= read -r page; do
    espeak-ng -v en-gb -s 150 -w "$tmp/page.wav" "$page"
    lame --quiet -m m -b 16 --resample 16 "$tmp/page.wav" "$2/$3$n.mp3"
    n=$((n + 1))
  done < "$root/assets/StoryRhymes/$1/DATA/pages.txt"
}
narrate uglyduckling_storyRhymes "$duckdir" ud_sc

# The riding hood's tap sounds of its sixteen scenes, its reading music loop and page narrations.
hooddir="$root/assets/StoryRhymes/redridinghood_storyRhymes/Music"
hoodtap() { keep=$duckdir; duckdir=$hooddir; tap "$1" "$2" "$3" "sr_redriding_$1"; duckdir=$keep; }
hoodtap sc1_mom laugh 0.5
hoodtap sc1_dad growl 0.4
hoodtap sc1_lrrh laugh 0.4
hoodtap sc1_dog bark 0.3
hoodtap sc1_rabbit hop 0.4
hoodtap sc1_ball hop 0.3
hoodtap sc1_clouds whoosh 0.8
hoodtap sc1_butterflies chime 0.4
hoodtap sc2_monkey squeak 0.2
hoodtap sc2_cat meow 0.5
hoodtap sc2_candle chime 0.6
hoodtap sc2_mom laugh 0.6
hoodtap sc3_mother laugh 0.5
hoodtap sc3_rabbit hop 0.3
hoodtap sc3_lrrh laugh 0.4
hoodtap sc3_dogjump hop 0.3
hoodtap sc3_dogbark bark 0.25
hoodtap sc3_tree whoosh 0.5
hoodtap sc3_doorshut crack 0.3
hoodtap sc3_butterflies chime 0.4
hoodtap sc4_bird chirp 0.3
hoodtap sc4_pinkbear growl 0.4
hoodtap sc4_lrrh laugh 0.4
hoodtap sc4_squirrel squeak 0.3
hoodtap sc4_wolf growl 0.6
hoodtap sc5_bird chirp 0.3
hoodtap sc5_wolf growl 0.6
hoodtap sc5_pinkbear growl 0.4
hoodtap sc5_lrrh laugh 0.4
hoodtap sc5_squirrel squeak 0.3
hoodtap sc5_eggs crack 0.3
hoodtap sc5_butterflies chime 0.4
hoodtap sc6_bird chirp 0.3
hoodtap sc6_wolf growl 0.5
hoodtap sc6_pinkbear hop 0.3
hoodtap sc6_lrrh laugh 0.4
hoodtap sc6_squirrel squeak 0.3
hoodtap sc7_smalltree whoosh 0.4
hoodtap sc7_beaver squeak 0.3
hoodtap sc7_windowclose crack 0.3
hoodtap sc7_windowshut crack 0.25
hoodtap sc7_windowopen whoosh 0.3
hoodtap sc7_granny laugh 0.5
hoodtap sc7_leavespot step 0.2
hoodtap sc7_wolf growl 0.4
hoodtap sc7_cat meow 0.5
hoodtap sc8_dolphin squeak 0.4
hoodtap sc8_granny laugh 0.5
hoodtap sc8_ball hop 0.3
hoodtap sc8_wolf growl 0.5
hoodtap sc8_lrrhframe chime 0.4
hoodtap sc8_lamp clap 0.15
hoodtap sc8_clothdrawer whoosh 0.4
hoodtap sc8_book whoosh 0.3
hoodtap sc9_rat squeak 0.3
hoodtap sc9_wolf growl 0.5
hoodtap sc10_beaver squeak 0.3
hoodtap sc10_cat meow 0.5
hoodtap sc10_leavespot step 0.2
hoodtap sc10_lrrh laugh 0.4
hoodtap sc10_squirrel squeak 0.25
hoodtap sc10_wolf growl 0.5
hoodtap sc11_ball hop 0.3
hoodtap sc11_bird chirp 0.3
hoodtap sc11_book whoosh 0.3
hoodtap sc11_dolphin squeak 0.4
hoodtap sc11_drawer whoosh 0.4
hoodtap sc11_leavespot step 0.2
hoodtap sc11_lrrh laugh 0.4
hoodtap sc11_metalknock chime 0.3
hoodtap sc11_squirrel squeak 0.3
hoodtap sc11_wolf growl 0.5
hoodtap sc12_ball hop 0.3
hoodtap sc12_book whoosh 0.3
hoodtap sc12_lamp clap 0.15
hoodtap sc12_lrrh laugh 0.4
hoodtap sc12_squirrel squeak 0.3
hoodtap sc12_wolf growl 0.6
hoodtap sc13_lrrh laugh 0.4
hoodtap sc13_wolf growl 0.6
hoodtap sc13_woodcutter step 0.3
hoodtap sc14_dog bark 0.3
hoodtap sc14_lrrh laugh 0.4
hoodtap sc14_rabbit hop 0.3
hoodtap sc14_wolf step 0.3
hoodtap sc15_butterfly chime 0.4
hoodtap sc15_granny laugh 0.5
hoodtap sc15_lrrh1 laugh 0.4
hoodtap sc15_lrrh2 laugh 0.5
hoodtap sc15_rabbit hop 0.3
hoodtap sc15_wolf growl 0.5
hoodtap sc15_woodcutter step 0.3
hoodtap sc16_butterfly chime 0.4
hoodtap sc16_granny laugh 0.5
hoodtap sc16_lrrhwoodcutter laugh 0.5
hoodtap sc16_rabbit hop 0.3
tune 22050 "$tmp/hoodloop.wav" G4 B4 D5 B4 C5 A4 F4 A4 G4 E4 F4 G4 A4 G4 F4 G4
sox "$tmp/hoodloop.wav" "$tmp/hoodloopq.wav" vol 0.5
small "$tmp/hoodloopq.wav" "$hooddir/RedRiding_MusicLoop 2.mp3"
narrate redridinghood_storyRhymes "$hooddir" rrh_sc

# The three pigs' tap sounds of their eighteen scenes (75 names: each scene's list, numbered), its
# reading music loop and page narrations.
pigsdir="$root/assets/StoryRhymes/threelittlepigs_storyRhymes/Music"
pigtap() { keep=$duckdir; duckdir=$pigsdir; tap "$1" "$2" "$3" "sr_tlp_$1"; duckdir=$keep; }
pigtap sc1_1_blue_bird chirp 0.5
pigtap sc1_2_pigs oink 0.6
pigtap sc1_3_goat baa 0.6
pigtap sc1_4_sun chime 0.6
pigtap sc1_5_lady_bye laugh 0.5
pigtap sc2_1_wolf growl 0.6
pigtap sc2_2_pink_pig oink 0.4
pigtap sc2_3_red_pig oink 0.4
pigtap sc2_4_yellow_pig oink 0.4
pigtap sc3_1_monkey squeak 0.4
pigtap sc3_2_man_descent step 0.4
pigtap sc3_3_pink_pig oink 0.4
pigtap sc3_4_yellow_pig oink 0.4
pigtap sc3_5_red_pig oink 0.4
pigtap sc4_1_rabbit hop 0.4
pigtap sc4_2_squirrel squeak 0.3
pigtap sc4_3_yellow_pig laugh 0.5
pigtap sc4_4_red_pig oink 0.4
pigtap sc4_5_pink_pig laugh 0.5
pigtap sc5_1_yellow_pig oink 0.4
pigtap sc5_2_red_pig laugh 0.5
pigtap sc5_3_squabbit hop 0.4
pigtap sc5_4_man crack 0.4
pigtap sc6_1_red_pig oink 0.4
pigtap sc6_2_yellow_pig laugh 0.5
pigtap sc6_3_parrot chirp 0.6
pigtap sc7_1_man crack 0.4
pigtap sc7_2_pig oink 0.5
pigtap sc8_1_monkey squeak 0.4
pigtap sc8_2_squirrel squeak 0.3
pigtap sc8_3_yellow_pig_cement splash 0.4
pigtap sc8_4_yellow_pig_brick crack 0.3
pigtap sc9_1_wolf_laugh laugh 0.6
pigtap sc9_2_pig oink 0.4
pigtap sc9_3_bird chirp 0.5
pigtap sc10_1_wolf whoosh 0.8
pigtap sc10_2_pig_scream squeak 0.5
pigtap sc10_3_bird chirp 0.5
pigtap sc11_1_pink_pig_gasp oink 0.3
pigtap sc11_3_pink_pig_disappear whoosh 0.5
pigtap sc11_4_cat meow 0.5
pigtap sc11_5_wolf growl 0.6
pigtap sc13_1_wolf growl 0.6
pigtap sc13_2_pink_pig oink 0.4
pigtap sc13_3_yellow_pig oink 0.4
pigtap sc13_4_red_pig oink 0.4
pigtap sc14_1_pink_pig_laugh laugh 0.6
pigtap sc14_2_wolf whoosh 0.8
pigtap sc14_3_yellow_pig laugh 0.3
pigtap sc14_4_bird chirp 0.5
pigtap sc15_1_red_pig_door crack 0.3
pigtap sc15_2_yellow_pig oink 0.4
pigtap sc15_3_pink_pig oink 0.4
pigtap sc15_4_deer hop 0.4
pigtap sc15_5_wolf_first_leg step 0.3
pigtap sc15_6_wolf_second_leg step 0.3
pigtap sc15_7_ladder_up step 0.4
pigtap sc15_8_ladder_down step 0.4
pigtap sc16_1_wolf_laugh laugh 0.6
pigtap sc16_2_wolf_jump hop 0.4
pigtap sc16_3_chicken chirp 0.5
pigtap sc16_4_bird chirp 0.5
pigtap sc16_5_wolf_water_splash splash 0.7
pigtap sc17_1_wolf_scream growl 0.8
pigtap sc17_2_cat meow 0.5
pigtap sc17_3_red_pig laugh 0.5
pigtap sc17_4_pink_pig laugh 0.5
pigtap sc17_5_bird chirp 0.5
pigtap sc18_1_red_pig laugh 0.5
pigtap sc18_2_pink_pig laugh 0.5
pigtap sc18_3_yellow_pig laugh 0.5
pigtap sc18_4_cat meow 0.5
pigtap sc18_5_bird chirp 0.5
pigtap sc18_6_wolf growl 0.6
pigtap sc18_7_water_boiling splash 0.8
tune 22050 "$tmp/pigsloop.wav" C4 E4 G4 E4 F4 A4 C5 A4 G4 E4 D4 F4 E4 D4 C4 C4
sox "$tmp/pigsloop.wav" "$tmp/pigsloopq.wav" vol 0.5
small "$tmp/pigsloopq.wav" "$pigsdir/3Pigs_Scene_Nov18__MusicLoop1.mp3"
narrate threelittlepigs_storyRhymes "$pigsdir" narration_tlp_sc

du -ch "$root"/assets/StoryRhymes/*/Music/*.mp3 | tail -1
