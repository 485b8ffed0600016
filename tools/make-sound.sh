#!/usr/bin/env bash
# Synthesises one sound effect: make-sound.sh <recipe.sh> <out.ogg>.
# A recipe is bash run here with the helpers below; it leaves its sound in "$T/out.wav".
# The result is trimmed of silence, normalised to a -2 dB peak, then turned down by the recipe's LEVEL
# (dB, 0 unless set) so that frequent or dense sounds sit quieter than the rewards, and written to Ogg
# Vorbis through a temporary file.
set -euo pipefail
# Only the recipe decides the sound: no locale in number parsing, no global options from SOX_OPTS.
export LC_ALL=C
unset SOX_OPTS

recipe=$1
out=$2
T=$(mktemp -d)
trap 'rm -rf "$T" "$out.tmp"' EXIT

RATE=44100
LEVEL=0
# Repeatable noise, so a rebuild gives the same sound.
SOX=(sox -R -q)

# note <file> <seconds> <frequency or sweep> [shape] [attack] [release]: one enveloped tone.
note() {
  local file=$1 len=$2 freq=$3 shape=${4:-sine} attack=${5:-0.005} release=${6:-}
  release=${release:-$len}
  "${SOX[@]}" -n -r $RATE -c 1 "$T/$file.wav" synth "$len" "$shape" "$freq" \
    fade q "$attack" "$len" "$release"
}

# product <a> <b>: the product, passed to awk as data rather than as program text.
product() {
  awk -v a="$1" -v b="$2" 'BEGIN { print a * b }'
}

# bell <file> <seconds> <frequency>: a struck tone with two soft overtones, dying away roughly
# exponentially (a logarithmic fade over a longer tone, cut at the given length).
bell() {
  local file=$1 len=$2 f=$3
  local ring tail
  ring=$(product "$len" 2.5)
  tail=$(product "$len" 0.3)
  "${SOX[@]}" -r $RATE -c 3 -n "$T/$file.wav" synth "$ring" sine "$f" sine "$(product "$f" 2)" \
    sine "$(product "$f" 3.01)" remix 1v0.6,2v0.25,3v0.12 fade q 0.005 fade l 0 "$ring" "$ring" \
    trim 0 "$len" fade t 0 "$len" "$tail"
}

# silence <file> <seconds>
silence() {
  "${SOX[@]}" -n -r $RATE -c 1 "$T/$1.wav" trim 0 "$2"
}

# delayed <out> <in> <seconds>: the input preceded by silence.
delayed() {
  "${SOX[@]}" "$T/$2.wav" "$T/$1.wav" pad "$3" 0
}

# mix <out> <in>...: the inputs played together.
mix() {
  local o=$1; shift
  local args=()
  for f in "$@"; do args+=("$T/$f.wav"); done
  if [ ${#args[@]} -eq 1 ]; then cp "${args[0]}" "$T/$o.wav"; else "${SOX[@]}" -m "${args[@]}" "$T/$o.wav"; fi
}

# chain <out> <in>...: the inputs one after the other.
chain() {
  local o=$1; shift
  local args=()
  for f in "$@"; do args+=("$T/$f.wav"); done
  "${SOX[@]}" "${args[@]}" "$T/$o.wav"
}

# shape <file> <sox effects...>: applies effects in place.
shape() {
  local f=$1; shift
  "${SOX[@]}" "$T/$f.wav" "$T/$f.tmp.wav" "$@"
  mv "$T/$f.tmp.wav" "$T/$f.wav"
}

# shellcheck source=/dev/null
source "$recipe"

test -s "$T/out.wav" || { echo "make-sound: $recipe made no out.wav" >&2; exit 1; }
"${SOX[@]}" "$T/out.wav" -r $RATE -c 1 "$T/trimmed.wav" silence 1 0.0005 0.1% reverse silence 1 0.0005 0.1% reverse
"${SOX[@]}" "$T/trimmed.wav" "$T/final.wav" fade q 0 -0 0.01 norm -2 gain "$LEVEL"
# Renamed beside the output, so an interrupted copy never leaves a half-written sound in place.
"${SOX[@]}" "$T/final.wav" -C 5 "$T/final.ogg"
cp "$T/final.ogg" "$out.tmp"
mv "$out.tmp" "$out"
