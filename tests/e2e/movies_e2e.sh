#!/usr/bin/env bash
# The cut-scenes screen run for real under a virtual X server, with OpenAL Soft writing what the
# game plays into a wave file: the list of two movies plays through, the narrator's picture shows
# its own colour where its keys place it, its mouth opens while its voice speaks and closes again,
# the voices are heard and the narrator's own voice stands in the wave where its mouth opened, the
# list's bound message reaches its script handler, which goes back to the gallery; no error line
# and no sanitizer report. A second run clicks the skip button: the
# handler runs at once and the skip is logged with its time.
# Usage: movies_e2e.sh <game program> <run folder> <wave_match> <window_box>   (on a virtual X server)
# Every step waits for something it can see (a log line, a picture, the process's end) with a
# generous deadline, never for a fixed time.
set -u
source "$(dirname "$0")/game_window.sh"
game=$(realpath "$1")
source_folder=$2
wave_match=$(realpath "$3")
window_box=$(realpath "$4")
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

private_home "$work"
# OpenAL Soft's wave writer stands in for the sound card: 16-bit samples, one channel.
cat >"$work/alsoft.conf" <<EOF
[general]
drivers = wave
channels = mono
sample-type = int16
[wave]
file = $work/sound.wav
EOF
export ALSOFT_CONF=$work/alsoft.conf
game_environment wave

# A copy of the run folder that opens the cut-scenes screen in place of the start screen, with
# the music silent (only the voices make sound) and the skip log on.
cp -r "$source_folder" "$work/game"
rm -f "$work/game/Storage.xml" "$work/game/log.htm"
log=$work/game/log.htm
sed -i 's|LoadControlTree("screens/menu/Title.xml")|LoadControlTree("screens/movies/Movies.xml")|' "$work/game/start.lua"
grep -q 'screens/movies/Movies.xml' "$work/game/start.lua" || fail "the start file has no start screen to replace"
sed -i -e 's|<Globals>|<Globals>\n\t\t<Variable name="betaLog" type="bool" value="true"/>|' \
  -e 's|<Variable name="Music Volume" type="float" value="[^"]*"/>|<Variable name="Music Volume" type="float" value="0"/>|' \
  "$work/game/StorageDefault.xml"
grep -q '"Music Volume" type="float" value="0"' "$work/game/StorageDefault.xml" || fail "the music could not be silenced"

wait_log() {
  for _ in $(seq "$1"); do grep -q "$2" "$work/game/log.htm" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
logged() { grep -q "$1" "$work/game/log.htm" 2>/dev/null; }

start_game() {
  rm -f "$work/game/log.htm" "$work/sound.wav"
  (cd "$work/game" && exec "$game") 2>"$work/stderr.txt" &
  pid=$!
  find_game_window "$pid" || { fail "no game window appeared"; return 1; }
}

# What the first scene (movies/reef.xml) puts where, in window pixels (window y = 599 - logical
# y). From its frame 12 on the narrator picture (200 x 160, turned about its pixel (100, 80))
# stands at x 200 .. 220, y 300: the window pixel (210, 299) is its own orange body, a colour the
# reef, the jellyfish and the bars do not have. Its mouth, 64 x 40 frames drawn at 0.8 about
# (32, 20), stands at x 200 .. 220, y 275: frames 3 .. 8 (an open mouth, only while the voice
# speaks) show at least 88 pixels of its dark red inside, frames 0 and 1 (closed) none. One
# grab of the box from (170, 299), 80 x 50, holds both: the narrator's pixel is its (40, 0). The
# grab takes milliseconds, so several pictures fall within each syllable even on a busy machine.

# $1 pictures of the box in a row, a line each: "<wave seconds before> <after> <1 when the
# narrator's pixel is its orange> <dark mouth pixels>".
pictures() {
  "$window_box" "$wid" 170 299 80 50 "$1" "$work/sound.wav" 2>/dev/null | awk '
    function done_picture() { if (seen) print before, after, body + 0, inside + 0 }
    /^# window_box / { done_picture(); before = $3; after = $4; body = 0; inside = 0; seen = 1; next }
    {
      split($1, xy, /[,:]/); v = $2; gsub(/[()]/, "", v); split(v, c, ","); r = c[1]; g = c[2]; b = c[3]
      if (xy[1] == 40 && xy[2] == 0) body = (r > 219 && g > 152 && g < 210 && b < 115)
      if (r > 63 && r < 115 && g < 31 && b < 39) inside++
    }
    END { done_picture() }'
}

end_game() {
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || fail "$1: Alt+F4 did not end the game"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "$1: the game ended with code $rc"
  expect_no_log_errors "$1"
  ! grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/stderr.txt" || fail "$1: a sanitizer report"
}

# The loudest 50 ms of the wave (RMS, 0..1) and how many such windows are louder than $1.
loudness() {
  local file=$work/sound.wav
  [[ -s $file ]] || { echo "0 0"; return; }
  local rate channels bits
  rate=$(od -An -t u4 -j 24 -N 4 "$file" | tr -d ' ')
  channels=$(od -An -t u2 -j 22 -N 2 "$file" | tr -d ' ')
  bits=$(od -An -t u2 -j 34 -N 2 "$file" | tr -d ' ')
  local type=d2 scale=32768
  [[ $bits == 32 ]] && { type=f4; scale=1; }
  od -An -v -t "$type" -j 44 -w"$((bits / 8))" "$file" |
    awk -v n="$((rate * channels / 20))" -v s="$scale" -v t="$1" '
      { v = $1 / s; sum += v * v; if (++k == n) { r = sqrt(sum / n); if (r > m) m = r; if (r > t) loud++; sum = 0; k = 0 } }
      END { printf "%.4f %d\n", m, loud + 0 }'
}

# 1. The list plays through: two scenes, moving pictures, voices, the handler and the gallery.
if start_game; then
  wait_log 900 "Movies: the cut-scenes start" || fail "the cut-scenes screen did not open"
  # Pictures of the first scene until the narrator has shown where its keys put it and its mouth
  # has opened with the voice and closed again (or the list is over).
  # The wave's length before and after each picture places the voice: it began after the last
  # picture with the mouth shut was taken (less its quiet lead-in) and before the first picture
  # with the mouth open was done.
  narrator=""; opened=""; closed=""; most=0; shut_at=0; open_at=""
  for _ in $(seq 600); do
    logged "Movies: the cut-scenes are over" && break
    while read -r before after body inside; do
      (( inside > most )) && most=$inside
      if [[ $body == 1 ]]; then
        narrator=1
        if (( inside >= 60 )); then
          [[ -z $opened ]] && open_at=$after
          opened=1
        fi
        [[ -z $opened ]] && (( inside == 0 )) && shut_at=$before
        [[ -n $opened ]] && (( inside == 0 )) && closed=1
      fi
      [[ -n $narrator && -n $closed ]] && break
    done < <(pictures 20)
    [[ -n $narrator && -n $closed ]] && break
  done
  [[ -n $narrator ]] || fail "the narrator's picture never showed at its key position (window pixel 210, 299)"
  [[ -n $opened ]] || fail "the narrator's mouth never opened while its voice spoke (at most $most dark pixels)"
  [[ -n $closed ]] || fail "the narrator's mouth did not close again after it opened"
  wait_log 1200 "Movies: the cut-scenes are over" || fail "the list's bound message did not reach its handler"
  wait_log 600 "Gallery: the index is open" || fail "the handler did not go back to the gallery"
  ! logged "Skip movies pressed" || fail "a skip was logged without a click"
  end_game "the cut-scenes"
  read -r loudest loud <<<"$(loudness 0.02)"
  echo "the wave: loudest 50 ms window $loudest, $loud windows above 0.02"
  # The voices of the two scenes last more than a second together; 50 ms windows.
  (( loud >= 10 )) || fail "the wave is silent while the voices speak (loudest window $loudest, $loud loud windows)"
  # The narrator's own voice, found by its samples: a strong normalised cross-correlation peak
  # where the mouth opened (its quiet lead-in and first soft syllable, and the mixer running a
  # little ahead, allowed for). Other sounds over it (a subtitle's sample) lower the peak; a
  # recording without this voice peaks near 0.05 (the theme music against it: 0.04); the voice itself
  # peaks near 0.5, and near 0.38 where a busy machine's mixer fell behind within it.
  if [[ -n $open_at ]]; then
    from=$(awk -v a="$shut_at" 'BEGIN { printf "%.3f", a - 0.8 }')
    to=$(awk -v a="$open_at" 'BEGIN { printf "%.3f", a + 0.3 }')
    read -r at peak anywhere_at anywhere <<<"$("$wave_match" "$work/sound.wav" "$source_folder/sounds/voices/narrator1.ogg" "$from" "$to")"
    echo "the narrator's voice: peak $peak at ${at} s (expected $from .. $to s); best anywhere $anywhere at $anywhere_at s"
    awk -v p="${peak:-0}" 'BEGIN { exit !(p >= 0.3) }' ||
      fail "the narrator's voice is not in the wave where its mouth opened (peak ${peak:-none} at ${at:-?} s in $from .. $to s; best anywhere ${anywhere:-none} at ${anywhere_at:-?} s)"
  fi
fi

# 2. The skip button: the handler runs at once, and the skip is logged with the list's time.
if start_game; then
  wait_log 900 "Movies: the cut-scenes start" || fail "skip: the cut-scenes screen did not open"
  # The button stands on the top bar (logical 610..790 x 556..600; window y = 599 - logical y).
  for _ in $(seq 100); do
    xdotool mousemove --window "$wid" 700 21 click 1
    wait_log 10 "Skip movies pressed at(sec)" && break
  done
  wait_log 10 "Skip movies pressed at(sec)" || fail "skip: the click was not logged"
  wait_log 300 "Movies: the cut-scenes are over" || fail "skip: the handler did not run after the skip"
  at=$(sed 's/<[^>]*>//g' "$work/game/log.htm" | grep -o "Skip movies pressed at(sec) [0-9]*" | head -n1 | awk '{ print $NF }')
  # The list lasts about 13 s of game time; the skip came long before its end.
  [[ -n $at ]] && (( at < 10 )) || fail "skip: the skip was logged at ${at:-no} seconds, not early in the list"
  skip_line=$(grep -n "Skip movies pressed" "$work/game/log.htm" | head -n1 | cut -d: -f1)
  end_line=$(grep -n "Movies: the cut-scenes are over" "$work/game/log.htm" | head -n1 | cut -d: -f1)
  [[ -n $skip_line && -n $end_line ]] && (( skip_line < end_line )) || fail "skip: the handler ran before the skip"
  wait_log 600 "Gallery: the index is open" || fail "skip: the handler did not go back to the gallery"
  end_game "skip"
fi

if (( failures > 0 )); then
  echo "--- log.htm"; sed 's/<[^>]*>//g' "$work/game/log.htm" 2>/dev/null | tail -n 40
  echo "--- stderr"; tail -n 20 "$work/stderr.txt" 2>/dev/null
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
