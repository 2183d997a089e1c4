# Words of the sound recipes (art/sound/**/*.recipe). A recipe is a bash
# fragment that lays layers on a timeline:
#
#   length 2.5                      # final length in seconds (else: the longest layer)
#   loudness effect                 # voice | scene | effect | soft | music
#   say sniff 0.2 "Hello!"          # a character line at 0.2 s
#   fx boing 1.0 -3 500             # a synthesised effect at 1.0 s, 3 dB down, its own arguments
#
# Every layer is made at 44100 Hz mono in 32-bit float; render() mixes them,
# cuts to length with short fades, brings the mix to the loudness of its kind
# (the 50 ms RMS peak), keeps peaks under -1 dBFS and encodes it. sox runs in
# repeatable mode, so noise is the same on every run.

SOXQ=(sox -R -V1)
RATE=44100
LAYERS=()
LENGTH=""
LOUDNESS=scene
CHANNELS=1
KBPS=64
_n=0

length() { LENGTH=$1; }
loudness() { LOUDNESS=$1; }

# Sets NEW to a fresh file name (in this shell, so the count survives).
newfile() { _n=$((_n + 1)); NEW="$WORK/l$_n.wav"; }

# Adds a rendered file at an offset with a gain in dB.
place() { LAYERS+=("$1|$2|${3:-0}"); }

# Synthesises with sox: gen <file> <sox synth and effect arguments...>
gen() {
  local f=$1
  shift
  "${SOXQ[@]}" -n -r $RATE -c 1 -e floating-point -b 32 "$f" "$@"
}

# Runs sox effects on a file in place.
shape() {
  local f=$1
  shift
  local t="$WORK/shape.wav"
  "${SOXQ[@]}" "$f" -e floating-point -b 32 "$t" "$@"
  mv "$t" "$f"
}

# ---- voices -------------------------------------------------------------
# name: flite voice, pace (larger is slower), a pitch shift in cents made by
# sox, which moves the formants too (small bodies sound small), then flite's
# formant scale (below 1 darker; it lowers the pitch by as much, which the
# shift makes up). flite's own pitch setting is not used: the male voice
# ignores it. The brothers differ in more than pitch: each has his own base
# voice or formants and his own pace.
voice_of() {
  case $1 in
    sniff) echo "slt 0.86 1250 1" ;;    # youngest: highest, quick, bright
    snuff) echo "rms 1.0 1960 1" ;;     # middle one: the other base voice, even pace
    snaff) echo "slt 1.18 930 0.85" ;;  # eldest: the lowest brother, darker and slow
    wolf) echo "rms 1.3 -520 1" ;;      # low, slow and gruff
    narrator) echo "slt 1.05 0 1" ;;    # the female narrator
    *) echo "unknown voice $1" >&2; return 1 ;;
  esac
}

# The median pitch (Hz) every line of a voice keeps to, checked by the voice
# report: each brother and the wolf at least 5 semitones from both narrators
# (male about 104 Hz, female about 172 Hz).
voice_band() {
  case $1 in
    sniff) echo "300 440" ;;
    snuff) echo "250 350" ;;
    snaff) echo "230 290" ;;
    wolf) echo "50 78" ;;
    narrator) echo "150 200" ;;
    *) echo "unknown voice $1" >&2; return 1 ;;
  esac
}

# voice_line <who> <text> <out.wav>: one line spoken by a character, on its own.
voice_line() {
  local who=$1 text=$2 f=$3
  local v pace cents formants
  read -r v pace cents formants <<<"$(voice_of "$who")"
  local raw="$WORK/voice_raw.wav"
  "$SPEAK" "$v" "$pace" 0 0 "$formants" "$raw" "$text"
  case $who in
    # Gruff: a rough edge and a slow flutter, as if he growled through the words.
    wolf) "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$f" pitch "$cents" overdrive 10 10 tremolo 32 30 lowpass 3200 gain -4 ;;
    *) if [ "$cents" != 0 ]; then
         "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$f" pitch "$cents"
       else
         "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$f"
       fi ;;
  esac
  # flite leaves a little quiet at both ends; start on the word.
  shape "$f" silence 1 0.01 0.3% reverse silence 1 0.01 0.3% reverse
  shape "$f" fade q 0.005 0 0.02
}

# say <who> <at> <text> [gain dB]
say() {
  local who=$1 at=$2 text=$3 gain=${4:-0}
  newfile
  voice_line "$who" "$text" "$NEW"
  place "$NEW" "$at" "$gain"
}

# fx <name> <at> [gain dB] [arguments of the effect]
fx() {
  local name=$1 at=$2 gain=${3:-0}
  shift 3 || shift $#
  newfile
  local f=$NEW
  "fx_$name" "$f" "$@"
  place "$f" "$at" "$gain"
}

# ---- effects --------------------------------------------------------------
# Each writes one file; the shapes avoid clicks with fades at both ends.

fx_click() { gen "$1" synth 0.035 sine 1900 synth 0.035 pinknoise mix lowpass 5000 fade q 0.001 0.035 0.03 gain -6; }
fx_tock() {
  local f=${2:-850}
  gen "$1" synth 0.16 sine "$f" synth 0.16 sine mix "$(awk "BEGIN{print $f*2.76}")" fade l 0.001 0.16 0.155 lowpass 4000
}
fx_thud() { gen "$1" synth 0.3 sine 110:45 synth 0.3 brownnoise mix lowpass 400 fade q 0.003 0.3 0.27; }
fx_pop() { gen "$1" synth 0.08 sine "${2:-700}":"${3:-250}" fade q 0.002 0.08 0.07; }
fx_boing() {
  local lo=${2:-220}
  gen "$1" synth 0.45 sine "$lo":"$((lo * 3))" tremolo 16 70 fade q 0.004 0.45 0.3
}
fx_bounce() { gen "$1" synth 0.18 sine "${2:-180}":70 synth 0.18 brownnoise mix lowpass 900 fade q 0.002 0.18 0.16; }
fx_chime() {
  local base=${2:-1046.5}
  gen "$1" synth 1.4 sine "$base" synth 1.4 sine mix "$(awk "BEGIN{print $base*1.5}")" synth 1.4 sine mix "$(awk "BEGIN{print $base*2}")" \
    fade l 0.003 1.4 1.35 gain -3
}
fx_sparkle() {
  local f
  local parts=()
  local i=0
  for note in 1568 2093 2637 3136; do
    f="$WORK/sp$i.wav"
    gen "$f" synth 0.5 sine "$note" fade l 0.002 0.5 0.48 pad "$(awk "BEGIN{print $i*0.07}")"
    parts+=(-v 0.5 "$f")
    i=$((i + 1))
  done
  "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$1"
}
fx_whoosh() {
  local d=${2:-0.8}
  gen "$1" synth "$d" pinknoise highpass 250 lowpass 2500 fade q "$(awk "BEGIN{print $d*0.45}")" "$d" "$(awk "BEGIN{print $d*0.5}")"
}
fx_swish() {
  local d=${2:-0.35}
  gen "$1" synth "$d" whitenoise bandpass 3500 1.5q fade q "$(awk "BEGIN{print $d*0.3}")" "$d" "$(awk "BEGIN{print $d*0.6}")" gain -4
}
fx_rustle() {
  local d=${2:-0.6}
  gen "$1" synth "$d" whitenoise bandpass 2500 0.8q tremolo 23 80 fade q 0.05 "$d" 0.2 gain -6
}
fx_blow() {
  local d=${2:-2.0}
  gen "$1" synth "$d" brownnoise synth "$d" pinknoise mix lowpass 1400 tremolo 3 30 fade q "$(awk "BEGIN{print $d*0.25}")" "$d" "$(awk "BEGIN{print $d*0.5}")"
}
fx_inhale() {
  local d=${2:-0.8}
  gen "$1" synth "$d" pinknoise bandpass 1600 0.7q fade q "$(awk "BEGIN{print $d*0.8}")" "$d" 0.08 gain -8
}
fx_sigh() { gen "$1" synth 0.7 pinknoise bandpass 900 1q fade q 0.15 0.7 0.45 gain -6; }
fx_hammer() {
  gen "$1" synth 0.12 sine 1650 synth 0.12 whitenoise mix bandpass 1800 2q fade l 0.001 0.12 0.115 gain 2
}
fx_brick() { gen "$1" synth 0.14 brownnoise synth 0.14 sine mix 380:300 bandpass 700 1q fade l 0.001 0.14 0.13 gain 4; }
fx_stick() { gen "$1" synth 0.1 sine "${2:-620}" synth 0.1 pinknoise mix bandpass "${2:-620}" 1.5q fade l 0.001 0.1 0.095 gain 3; }
fx_squeak() { gen "$1" synth "${4:-0.3}" sine "${2:-700}":"${3:-950}" tremolo 35 40 lowpass 3000 fade q 0.03 "${4:-0.3}" 0.1 gain -4; }
fx_creak() { gen "$1" synth "${3:-0.6}" sawtooth "${2:-160}" tremolo 28 90 lowpass 1200 fade q 0.05 "${3:-0.6}" 0.2 gain -8; }
fx_rumble() { gen "$1" synth "${2:-1.0}" brownnoise lowpass 300 tremolo 9 40 fade q 0.1 "${2:-1.0}" 0.3; }
fx_hoot() {
  gen "$1" synth 0.32 sine 420:360 tremolo 6 20 lowpass 1500 fade q 0.06 0.32 0.2
}
fx_howl() {
  local a="$WORK/howl_a.wav" b="$WORK/howl_b.wav"
  gen "$a" synth 0.9 sine 330:620 synth 0.9 sine mix 660:1240 tremolo 5.5 18
  gen "$b" synth 1.6 sine 620:400 synth 1.6 sine mix 1240:800 tremolo 5.5 18
  "${SOXQ[@]}" "$a" "$b" -e floating-point -b 32 "$1" fade q 0.25 2.5 1.0 lowpass 2000 reverb 60 50 90 gain -3
}
fx_step() { gen "$1" synth 0.07 brownnoise lowpass 700 fade l 0.002 0.07 0.065 gain 2; }
fx_steps() {
  local n=${2:-8} gap=${3:-0.14} parts=() i=0
  while [ $i -lt "$n" ]; do
    local f="$WORK/st$i.wav"
    fx_step "$f"
    shape "$f" pad "$(awk "BEGIN{print $i*$gap}")"
    parts+=(-v 1 "$f")
    i=$((i + 1))
  done
  "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$1"
}
fx_bell() {
  local hi="$WORK/bell_h.wav" lo="$WORK/bell_l.wav"
  fx_chime "$hi" 659.3
  fx_chime "$lo" 523.3
  shape "$lo" pad 0.45
  "${SOXQ[@]}" -m -v 1 "$hi" -v 1 "$lo" -e floating-point -b 32 "$1"
}
fx_bubble() { gen "$1" synth 0.09 sine "${2:-350}":"$((${2:-350} * 3))" fade q 0.005 0.09 0.05 gain -4; }
fx_bubbles() {
  local parts=() i=0
  local at
  for at in 0 0.11 0.19 0.34 0.42 0.57 0.66 0.8; do
    local f="$WORK/bb$i.wav"
    fx_bubble "$f" $((300 + (i * 137) % 400))
    shape "$f" pad "$at"
    parts+=(-v 1 "$f")
    i=$((i + 1))
  done
  "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$1"
}
fx_hiss() { gen "$1" synth "${2:-0.8}" whitenoise highpass 3000 fade q 0.05 "${2:-0.8}" 0.4 gain -12; }
fx_crackle() {
  local parts=() i=0
  local at
  for at in 0 0.07 0.12 0.23 0.31 0.38 0.52 0.6 0.71 0.83; do
    local f="$WORK/cr$i.wav"
    gen "$f" synth 0.02 whitenoise highpass 1500 fade l 0.001 0.02 0.018 pad "$at"
    parts+=(-v 0.7 "$f")
    i=$((i + 1))
  done
  "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$1"
}
fx_clank() { gen "$1" synth 0.35 sine 1180 synth 0.35 sine mix 2950 synth 0.35 whitenoise mix bandpass 2200 1q fade l 0.001 0.35 0.33; }
fx_clink() { gen "$1" synth 0.5 sine 2350 synth 0.5 sine mix 3520 fade l 0.001 0.5 0.48 gain -4; }
fx_tick() { fx_tock "$1" "${2:-1500}"; shape "$1" gain -4; }
fx_page() { gen "$1" synth 0.28 whitenoise highpass 1800 lowpass 7000 fade q 0.08 0.28 0.15 gain -6; }
fx_clap() { gen "$1" synth 0.06 whitenoise bandpass 1500 1q fade l 0.001 0.06 0.055 gain 3; }
fx_slam() { gen "$1" synth 0.35 sine 80:40 synth 0.35 brownnoise mix lowpass 600 fade l 0.002 0.35 0.33 gain 3; }
fx_straw() { fx_rustle "$1" "${2:-0.6}"; }
# A plucked note: fx pluck <at> <gain> <Hz> [length]
fx_pluck() { gen "$1" synth "${3:-0.5}" pluck "${2:-440}" fade q 0.002 "${3:-0.5}" 0.2; }
# A sequence of plucked notes: fx tune <at> <gain> "<Hz> <Hz> ..." <step>
fx_tune() {
  local notes=$2 step=${3:-0.3} parts=() i=0
  for n in $notes; do
    local f="$WORK/tn$i.wav"
    fx_pluck "$f" "$n" 0.6
    shape "$f" pad "$(awk "BEGIN{print $i*$step}")"
    parts+=(-v 1 "$f")
    i=$((i + 1))
  done
  "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$1"
}

# Loops seamlessly: the tail beyond the loop length is cross-faded into the head.
fx_wind_loop() {
  local d=${2:-4.0} x=1.0
  local total
  total=$(awk "BEGIN{print $d+$x}")
  local raw="$WORK/wind_raw.wav" head="$WORK/wind_head.wav" tail="$WORK/wind_tail.wav" body="$WORK/wind_body.wav"
  gen "$raw" synth "$total" brownnoise synth "$total" pinknoise mix lowpass 1800 highpass 120 tremolo 0.5 45
  "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$head" trim 0 "$x" fade q "$x" 0 0
  "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$tail" trim "$d" "$x" fade q 0 "$x" "$x"
  "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$body" trim "$x" "$(awk "BEGIN{print $d-$x}")"
  local seam="$WORK/wind_seam.wav"
  "${SOXQ[@]}" -m -v 1 "$head" -v 1 "$tail" -e floating-point -b 32 "$seam"
  "${SOXQ[@]}" "$seam" "$body" -e floating-point -b 32 "$1"
  LOOPS=1
}

# ---- music --------------------------------------------------------------
# music <score name>: note data from art/music/<name>.score, played by the
# General MIDI sound font.
SOUND_FONT=${SOUND_FONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
music() {
  local mid="$WORK/music.mid" raw="$WORK/music_raw.wav" f
  "$COMPOSE_MUSIC" "$ART_DIR/music/$1.score" "$mid"
  fluidsynth -q -n -i -C0 -R0 -g 0.6 -r $RATE -O s16 -T wav -F "$raw" "$SOUND_FONT" "$mid" >/dev/null
  newfile
  f=$NEW
  # The tracks follow one another on the cover, so neither end may hold a
  # silence: the render is cut where its last note has died away (under
  # -42 dB, about -34 dB after the loudness gain) and its last 0.3 s fade
  # out, so the final chord rings out straight into the next track (a
  # longer fade left half a second under -50 dB at the end of a soft one).
  local body="$WORK/music_body.wav" total
  "${SOXQ[@]}" "$raw" -e floating-point -b 32 "$body" silence 1 0.005 -42d reverse silence 1 0.005 -42d reverse
  total=$(soxi -D "$body")
  "${SOXQ[@]}" "$body" -e floating-point -b 32 "$f" fade q 0.01 "$total" 0.3
  CHANNELS=2
  KBPS=112
  LOUDNESS=music
  MUSIC_FILE=$f
}

# ---- mixing ---------------------------------------------------------------
target_of() {
  case $1 in
    voice) echo -14 ;;   # character lines and prompts: just under the narration
    scene) echo -15 ;;
    effect) echo -17 ;;
    soft) echo -22 ;;    # the click and other small touches
    music) echo -21 ;;   # always below the narration
  esac
}

render() {
  local out=$1 mix="$WORK/mix.wav"
  if [ -n "${MUSIC_FILE:-}" ]; then
    mix=$MUSIC_FILE
  else
    local parts=() entry file at gain i=0
    for entry in "${LAYERS[@]}"; do
      IFS='|' read -r file at gain <<<"$entry"
      local p="$WORK/p$i.wav"
      "${SOXQ[@]}" "$file" -e floating-point -b 32 "$p" gain "$gain" pad "$at"
      if [ -n "$LENGTH" ] && awk -v d="$(soxi -D "$p")" -v l="$LENGTH" 'BEGIN{exit !(d > l + 0.05)}'; then
        echo "warning: $(basename "$out"): layer $((i + 1)) ends at $(soxi -D "$p") s, after the sound's $LENGTH s" >&2
      fi
      parts+=(-v 1 "$p")
      i=$((i + 1))
    done
    if [ ${#LAYERS[@]} -eq 1 ]; then
      cp "${parts[2]}" "$mix"
    else
      "${SOXQ[@]}" -m "${parts[@]}" -e floating-point -b 32 "$mix"
    fi
  fi
  local cut="$WORK/cut.wav"
  if [ -n "$LENGTH" ]; then
    "${SOXQ[@]}" "$mix" -e floating-point -b 32 "$cut" pad 0 "$LENGTH" trim 0 "$LENGTH"
  elif [ -n "${LOOPS:-}" ]; then
    cp "$mix" "$cut"
  else
    # A little quiet after the longest layer, so the closing fade never
    # falls on a voice's last sound.
    "${SOXQ[@]}" "$mix" -e floating-point -b 32 "$cut" pad 0 0.2
  fi
  if [ -z "${LOOPS:-}" ]; then
    shape "$cut" fade q 0.004 0 0.04
  fi
  # Loudness is the loudest 50 ms RMS; sounds too short for sox to window use their RMS.
  local stats rmspk pk gain
  stats=$(sox "$cut" -n stats 2>&1)
  rmspk=$(awk '/^RMS Pk dB/{print $4}' <<<"$stats")
  [[ "$rmspk" =~ ^-?[0-9.]+$ ]] || rmspk=$(awk '/^RMS lev dB/{print $4}' <<<"$stats")
  pk=$(awk '/^Pk lev dB/{print $4}' <<<"$stats")
  # Peaks stay 2 dB under full scale, leaving room for the encoder's overshoot.
  gain=$(awk -v t="$(target_of "$LOUDNESS")" -v r="$rmspk" -v p="$pk" 'BEGIN{g=t-r; if (p+g > -2) g=-2-p; printf "%.2f", g}')
  local final="$WORK/final.wav"
  "${SOXQ[@]}" -D "$cut" -b 16 -e signed-integer -c "$CHANNELS" "$final" gain "$gain"
  "$MP3ENCODE" "$final" "$out" "$KBPS"
}
