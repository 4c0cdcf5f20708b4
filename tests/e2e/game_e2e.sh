#!/usr/bin/env bash
# The game run for real under a virtual X server: it starts on the sample data, shows a frame,
# takes keys and mouse travel, is closed with Alt+F4 and leaves its files; in screensaver mode a
# key or 30 pixels of mouse travel end it at once.
# Usage: game_e2e.sh <game program> <run folder>   (run inside xvfb-run)
set -u
game=$1
source_folder=$2
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=null CD_TEST=1
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/config
export XDG_DATA_HOME=$work/home/data XDG_DOCUMENTS_DIR=$work/home/Documents
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DOCUMENTS_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A copy of the run folder (the splash folder beside it is left out: no splash), whose first run
# asks for the log archive.
cp -r "$source_folder" "$work/game"
rm -f "$work/game/Storage.xml" "$work/game/log.htm"
sed -i 's|<Globals>|<Globals>\n\t\t<Variable name="zipLog" type="bool" value="true"/>|' "$work/game/StorageDefault.xml"

# Waits up to $2 tenths of a second for the process $1 to end; 0 when it did.
wait_end() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

start_game() {
  (cd "$work/game" && exec "$game" "$@") &
  pid=$!
  wid=""
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" --name "Corvala Dovra" 2>/dev/null | head -n1)
    [[ -n $wid ]] && break
    sleep 0.1
  done
  [[ -n $wid ]] || { fail "no game window appeared"; return 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
  sleep 1   # the splash and the start file
}

# 1. A normal run: a frame is shown, keys and mouse are the game's, Alt+F4 ends it normally.
if start_game; then
  geometry=$(xdotool getwindowgeometry --shell "$wid")
  eval "$geometry"
  [[ $WIDTH == 800 && $HEIGHT == 600 ]] || fail "the client area is ${WIDTH}x${HEIGHT}, not 800x600"
  # The mouse in the client area: the game's own cursor is drawn there.
  xdotool mousemove --window "$wid" 400 300
  sleep 0.1
  xdotool mousemove --window "$wid" 430 320 key --clearmodifiers a
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the game ended on a key or a mouse move outside screensaver mode"
  import -window root "$work/shot.png"
  max=$(convert "$work/shot.png" -format "%[fx:maxima]" info: 2>/dev/null)
  awk -v m="${max:-0}" 'BEGIN { exit !(m > 0.2) }' || fail "the screen shows nothing but black (maximum $max)"
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 100 || fail "Alt+F4 did not end the game"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "the game ended with code $rc"
  [[ -s $work/game/Storage.xml ]] || fail "no Storage.xml"
  grep -q "Application shutdown!" "$work/game/log.htm" 2>/dev/null || fail "log.htm lacks \"Application shutdown!\""
  zip=$XDG_DOCUMENTS_DIR/"Corvala Dovra Tessaly"/log.zip
  for _ in $(seq 50); do [[ -s $zip ]] && 7za l "$zip" 2>/dev/null | grep -q Storage.xml && break; sleep 0.1; done
  7za l "$zip" 2>/dev/null | grep -q "log.htm" || fail "log.zip with log.htm was not made"
fi

# 2. Screensaver mode: one key ends it at once, without the normal shutdown.
if start_game /screensaver; then
  xdotool key --clearmodifiers a
  wait_end "$pid" 50 || fail "a key did not end the screensaver"
  # The log starts afresh with each run: this one has no shutdown lines.
  ! grep -q "Application shutdown!" "$work/game/log.htm" || fail "the screensaver ran the normal shutdown after a key"
fi

# 3. Screensaver mode: mouse travel ends it at once. (The 30-pixel sum itself is checked where
# the window input is tested: here the first position depends on when the window manager-less
# server reports the pointer.)
xdotool mousemove 500 400
if start_game /screensaver; then
  for p in "516 400" "500 416" "540 440"; do xdotool mousemove $p 2>/dev/null; sleep 0.2; done
  wait_end "$pid" 50 || fail "mouse travel did not end the screensaver"
  ! grep -q "Application shutdown!" "$work/game/log.htm" || fail "the screensaver ran the normal shutdown after mouse travel"
fi

if (( failures > 0 )); then
  echo "--- log.htm"; sed 's/<[^>]*>//g' "$work/game/log.htm" 2>/dev/null | tail -n 40
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
