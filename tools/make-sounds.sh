#!/usr/bin/env bash
# Synthesises the game's sounds and its music loop with sox and writes them as OGG Vorbis to
# assets/sound/. Only for making them again: the game loads the committed files and never needs
# sox. Needs sox with Vorbis output (Debian: sox and libsox-fmt-base).
set -euo pipefail

out="${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/sound}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rate=44100
# Frequency of a note given in semitones from A4.
hz() { awk -v n="$1" 'BEGIN { printf "%.2f", 440 * 2 ^ (n / 12) }'; }
gen() { sox -n -r "$rate" -c 1 -b 16 "$@"; }
# Writes one finished sound: peak 3 dB under full scale, a short fade at both ends and a little
# silence around it, so the encoder smears no transient onto the first or last sample.
finish() {
  local src="$1" name="$2"
  sox "$src" -C 4 "$out/$name.ogg" gain -n -3 fade q 0.003 -0 0.01 pad 0.01 0.01
}
# A plucked note of length $2 seconds at semitone $1.
note() { gen "$3" synth "$2" pluck "$(hz "$1")" fade q 0.004 "$2" "$(awk -v d="$2" 'BEGIN{print d*0.8}')"; }

# Click: a very short bright tick.
gen "$tmp/click.wav" synth 0.035 sine 2200 fade q 0.001 0.035 0.03
finish "$tmp/click.wav" click

# Jump: a quick upward chirp.
gen "$tmp/jump.wav" synth 0.16 sine 380-980 fade q 0.004 0.16 0.09
finish "$tmp/jump.wav" jump

# Like: a soft bubbly pop.
gen "$tmp/like.wav" synth 0.11 sine 650-1500 synth 0.11 sine amod 30 50 fade q 0.002 0.11 0.07
finish "$tmp/like.wav" like

# Amazing: a rising major arpeggio with a sparkle on top.
for i in 3 7 10 15; do note "$i" 0.09 "$tmp/am$i.wav"; done
note 19 0.35 "$tmp/am19.wav"
sox "$tmp/am3.wav" "$tmp/am7.wav" "$tmp/am10.wav" "$tmp/am15.wav" "$tmp/am19.wav" "$tmp/amazing.wav"
finish "$tmp/amazing.wav" amazing

# Dead: a falling, buzzy slide.
gen "$tmp/dead.wav" synth 0.55 square 520-110 lowpass 1800 fade q 0.005 0.55 0.25
finish "$tmp/dead.wav" dead

# Blow: a short airy whoosh.
gen "$tmp/blow.wav" synth 0.32 pinknoise band 1400 900 fade h 0.08 0.32 0.2
finish "$tmp/blow.wav" blow

# Coin: the classic two-step ping.
gen "$tmp/c1.wav" synth 0.07 square "$(hz 14)" lowpass 5000 fade q 0.002 0.07 0.006
gen "$tmp/c2.wav" synth 0.25 square "$(hz 19)" lowpass 5000 fade q 0.003 0.25 0.22
sox "$tmp/c1.wav" "$tmp/c2.wav" "$tmp/coin.wav" vol 0.5
finish "$tmp/coin.wav" coin

# Spin: a ratchet of ticks that slows down.
gen "$tmp/tick.wav" synth 0.012 square 1500 fade q 0.001 0.012 0.008 pad 0 0.05
sox "$tmp/tick.wav" "$tmp/spin.wav" repeat 13 tempo 1.0
finish "$tmp/spin.wav" spin

# Win: a bright fanfare up to the octave.
for i in 3 7 10; do note "$i" 0.12 "$tmp/w$i.wav"; done
note 15 0.6 "$tmp/w15.wav"
sox "$tmp/w3.wav" "$tmp/w7.wav" "$tmp/w10.wav" "$tmp/w15.wav" "$tmp/win.wav"
finish "$tmp/win.wav" win

# Lose: three falling notes, the last one long.
note 3 0.22 "$tmp/l1.wav"
note 2 0.22 "$tmp/l2.wav"
note 1 0.22 "$tmp/l3.wav"
note 0 0.7 "$tmp/l4.wav"
sox "$tmp/l1.wav" "$tmp/l2.wav" "$tmp/l3.wav" "$tmp/l4.wav" "$tmp/lose.wav"
finish "$tmp/lose.wav" lose

# Gong: a few inharmonic partials with a long ring.
sox -r "$rate" -c 3 -n -c 1 -b 16 "$tmp/gong3.wav" synth 2.2 sine 98 sine 151 sine 263 \
  remix - fade q 0.004 2.2 2.0
finish "$tmp/gong3.wav" gong

# Music: four bars of arpeggiated chords (C, G, A minor, F) at 120 beats a minute over a soft
# bass. Every note dies away inside its own step, so the loop starts and ends in silence and
# joins without a click.
step=0.25
chords=("-9 -5 -2 3 -2 -5 -9 -5" "-14 -10 -7 -2 -7 -10 -14 -10" "-12 -9 -5 0 -5 -9 -12 -9"
        "-16 -12 -9 -4 -9 -12 -16 -12")
basses=(-21 -26 -24 -28)
arp=()
bass=()
n=0
for b in 0 1 2 3; do
  for s in ${chords[$b]}; do
    note "$((s + 12))" "$step" "$tmp/m$n.wav"
    arp+=("$tmp/m$n.wav")
    n=$((n + 1))
  done
  gen "$tmp/b$b.wav" synth 2 sine "$(hz "${basses[$b]}")" fade q 0.02 2 1.2 vol 0.5
  bass+=("$tmp/b$b.wav")
done
sox "${arp[@]}" "$tmp/arp.wav"
sox "${bass[@]}" "$tmp/bass.wav"
sox -m "$tmp/arp.wav" "$tmp/bass.wav" "$tmp/music.wav"
sox "$tmp/music.wav" -C 3 "$out/main.ogg" lowpass 4500 gain -n -4

ls -l "$out"
