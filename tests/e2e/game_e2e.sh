#!/usr/bin/env bash
# The game run for real under a virtual X server: it starts on the sample data, plays its splash
# (a key skips the film, a click the picture), loads, shows its title and its menu, whose head
# greets the new player, leads to the gallery's start screen, draws its own cursor where the mouse is,
# is closed with Alt+F4 and leaves its files; full screen that the window system does not grant
# is drawn for the window it has; in screensaver mode a key or 30 pixels of mouse travel end it at
# once; the run script without a display keeps its X server until Ctrl+C has ended the game.
# Usage: game_e2e.sh <game program> <run folder> <splash folder> <window_box>   (run on a virtual X
# server)
# Every step waits for something it can see (a log line, a pixel, a window, the process's end)
# with a generous deadline, never for a fixed time: a sanitized build on a busy machine may draw a
# frame a second. Pixels are read with window_box, a box at a time in milliseconds: a picture
# tool takes seconds to start on a busy machine, longer than the splash film lasts.
set -u
source "$(dirname "$0")/game_window.sh"
game=$(realpath "$1")
source_folder=$2
branding_folder=$3
window_box=$(realpath "$4")
work=$(mktemp -d)
log="$work/game/log.htm"  # what wait_log reads
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

game_environment
private_home "$work"

# A copy of the run folder, whose first run asks for the log archive; the splash folder beside it
# only for the first run.
cp -r "$source_folder" "$work/game"
rm -f "$work/game/Storage.xml" "$work/game/log.htm"
sed -i 's|<Globals>|<Globals>\n\t\t<Variable name="zipLog" type="bool" value="true"/>|' "$work/game/StorageDefault.xml"

start_game() {
  (cd "$work/game" && exec "$game" "$@") &
  pid=$!
  find_game_window "$pid" || { fail "no game window appeared"; return 1; }
  focus_window "$wid" || true
}

# The brightest value (0..1) of a square of 40 pixels around a point of the window.
brightest() { local s; s=$(box_stats "$window_box" $(($1 - 20)) $(($2 - 20)) 40 40); set -- $s; echo "$4"; }
# The brightest red, green and blue (0..1) of the window's top-left corner, where both splash
# items show their water: the film a darker green than the loading picture.
corner() { local s; s=$(box_stats "$window_box" 2 2 10 10); set -- $s; echo "$1 $2 $3"; }
# The film past its fade-in (its water at full blue) and not yet followed by the picture.
film_shows() { local c; c=$(corner); set -- $c; above "$3" 0.66 && ! above "$2" 0.5; }
# The loading picture past (most of) its fade-in: its water is greener than the film's.
picture_shows() { local c; c=$(corner); set -- $c; above "$2" 0.52; }
bright_at() { above "$(brightest "$@")" 0.2; }
dark_at() { ! bright_at "$@"; }
# The gold of the "boom" font (much red, little blue) in the middle of the window.
gold_in_middle() {
  local s
  s=$(box_stats "$window_box" 200 250 400 100)
  set -- $s
  gold="$1 $3"
  awk -v r="$1" -v b="$3" 'BEGIN { exit !(r > 0.8 && b < 0.5) }'
}
# Nothing bright where "Paused" stands (the gallery's index keeps that band dark).
dark_in_middle() {
  local s
  s=$(box_stats "$window_box" 200 250 400 100)
  set -- $s
  [[ $4 != 0 ]] && ! above "$4" 0.2
}
# Tries the command $2... every tenth of a second, up to $1 times: the game draws at its own pace.
within() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# The head's greeting bubble: its deep blue body (logical 260..280 x 520..540, left of its text)
# where the menu's water is a lighter blue-green.
greeting_shows() {
  local s
  s=$(box_stats "$window_box" 260 59 20 20)
  set -- $s
  [[ $4 != 0 ]] && awk -v g="$5" -v b="$6" 'BEGIN { exit !(g < 0.3 && b > 0.3) }'
}

# From the title through the menu to the gallery's start screen, whose second button (logical
# 610..790 x 400..444) opens the gallery's index of pages once it shows.
open_index() {
  wait_log 600 "Sample aquarium loaded" || return 1
  title_to_menu || return 1
  menu_to_gallery_start || return 1
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 700 177 click 1
    wait_log 10 "Gallery: the index is open" && return 0
  done
  return 1
}

# 1. A normal run: the splash film shows, a key and a click skip the splash, the start file
# loads; the game's cursor follows the mouse, keys and moves are the game's, Alt+F4 ends it.
cp -r "$branding_folder" "$work/screenbranding"
xdotool mousemove 5 5   # outside the window, which lies in the middle of the screen
if start_game; then
  geometry=$(xdotool getwindowgeometry --shell "$wid")
  eval "$geometry"
  [[ $WIDTH == 800 && $HEIGHT == 600 ]] || fail "the client area is ${WIDTH}x${HEIGHT}, not 800x600"
  # Past the film's fade-in a skip is written down (during it the film ends without a word).
  within 300 film_shows || fail "the splash film never showed at full brightness (corner: $(corner))"
  xdotool key --clearmodifiers a
  wait_log 300 "Click (skip) splash 0" || fail "a key did not skip the splash film"
  # The film's last frame is held for a second and fades out; then the loading picture comes.
  within 300 picture_shows || fail "the loading picture did not follow the film (corner: $(corner))"
  xdotool mousemove --window "$wid" 400 300 click 1
  wait_log 600 "Sample aquarium loaded" || fail "the start file did not run after the splash"
  wait_log 600 "Title: open" || fail "the title screen did not show"
  # The title leads to the menu, whose head greets the new player in its bubble; the menu's
  # Gallery button leads on to the gallery's start screen.
  title_to_menu || fail "a click on the title did not open the menu"
  grep -q "Menu: open for Player" "$work/game/log.htm" || fail "the menu is not the default player's"
  within 150 greeting_shows || fail "the head did not greet the new player in its bubble"
  menu_to_gallery_start || fail "the menu's Gallery button did not open the gallery's start screen"
  # The gallery's start screen is dark in the middle: what shows at the pointer is the game's
  # own cursor.
  xdotool mousemove --window "$wid" 300 200
  within 300 bright_at 310 215 || fail "the game's cursor is not drawn at the mouse"
  xdotool mousemove --window "$wid" 430 320 key --clearmodifiers a
  within 300 dark_at 310 215 || fail "the game's cursor stayed behind when the mouse moved"
  kill -0 "$pid" 2>/dev/null || fail "the game ended on a key or a mouse move outside screensaver mode"
  # Another window takes the focus: the game pauses and prints "Paused" (the gold "boom" font)
  # over its darkened screen; taking the focus back resumes it.
  xdotool mousemove 5 5
  xclock -geometry 60x60+0+0 &
  clock=$!
  for _ in $(seq 300); do
    cwid=$(xdotool search --class xclock 2>/dev/null | head -n1)
    [[ -n $cwid ]] && break
    sleep 0.1
  done
  focus_window "$cwid"
  within 300 gold_in_middle || fail "no gold \"Paused\" in the middle of the paused game (red, blue maxima: $gold)"
  focus_window "$wid"
  within 300 dark_in_middle || fail "the \"Paused\" overlay stayed after the game took the focus back"
  kill "$clock" 2>/dev/null
  # Alt+Enter flips the stored window mode: the next start's splash asks for full screen.
  xdotool key --clearmodifiers alt+Return
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || fail "Alt+F4 did not end the game"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "the game ended with code $rc"
  [[ -s $work/game/Storage.xml ]] || fail "no Storage.xml"
  grep -q "Application shutdown!" "$work/game/log.htm" 2>/dev/null || fail "log.htm lacks \"Application shutdown!\""
  # The splash film and picture, the loading screen and every resource loaded without a report.
  expect_no_log_errors
  zip=$XDG_DOCUMENTS_DIR/"Corvala Dovra Tessaly"/log.zip
  for _ in $(seq 300); do [[ -s $zip ]] && 7za l "$zip" 2>/dev/null | grep -q Storage.xml && break; sleep 0.1; done
  7za l "$zip" 2>/dev/null | grep -q "log.htm" || fail "log.zip with log.htm was not made"
  grep -q '<Variable name="isFullScreen" type="bool" value="true"/>' "$work/game/Storage.xml" ||
    fail "Alt+Enter did not store full screen for the next start"
  # The head greets a player once: the player's store says the greeting was given.
  grep -q '<Variable name="first main menu enter" type="bool" value="false"/>' "$work/game/Storage.xml" ||
    fail "the player's greeting was not stored"
fi

# 2. Full screen that the window system does not grant: this server has no window manager, so
# the window stays at 800 x 600 after the splash asks for full screen. The game draws and maps
# the mouse for that size: the cursor shows where the mouse is, not scaled off its place.
if start_game; then
  within 300 film_shows || fail "full screen: the splash film never showed (corner: $(corner))"
  xdotool key --clearmodifiers a
  within 300 picture_shows || fail "full screen: the loading picture did not follow the film (corner: $(corner))"
  xdotool mousemove --window "$wid" 400 300 click 1
  wait_log 600 "Sample aquarium loaded" || fail "full screen: the start file did not run after the splash"
  title_to_menu || fail "full screen: a click on the title did not open the menu"
  menu_to_gallery_start || fail "full screen: the menu's Gallery button did not open the gallery's start screen"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [[ $WIDTH == 800 && $HEIGHT == 600 ]] || fail "full screen: the window server gave ${WIDTH}x${HEIGHT}, not 800x600"
  xdotool mousemove --window "$wid" 300 200
  within 300 bright_at 310 215 || fail "full screen in a window: the game's cursor is not drawn at the mouse"
  xdotool mousemove --window "$wid" 600 450
  within 300 bright_at 610 465 || fail "full screen in a window: the cursor is not drawn at the mouse near the corner"
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || fail "full screen: Alt+F4 did not end the game"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "full screen: the game ended with code $rc"
fi
rm -rf "$work/screenbranding"

# 3. Screensaver mode: one key ends it at once, without the normal shutdown.
if start_game /screensaver; then
  wait_log 600 "Screensaver loaded" || fail "the screensaver's start file did not run"
  xdotool key --clearmodifiers a
  wait_end "$pid" 300 || fail "a key did not end the screensaver"
  # The log starts afresh with each run: this one has no shutdown lines.
  ! grep -q "Application shutdown!" "$work/game/log.htm" || fail "the screensaver ran the normal shutdown after a key"
fi

# 4. Screensaver mode: mouse travel ends it at once. (The 30-pixel sum itself is checked where
# the window input is tested: here the first position depends on when the window manager-less
# server reports the pointer.)
xdotool mousemove 500 400
if start_game /screensaver; then
  wait_log 600 "Screensaver loaded" || fail "the screensaver's start file did not run"
  # Separate moves, each its own event, until the game has seen enough travel and ends.
  ended=1
  for _ in $(seq 100); do
    for p in "516 400" "500 416" "540 440"; do xdotool mousemove $p 2>/dev/null; done
    wait_end "$pid" 3 && { ended=0; break; }
  done
  (( ended == 0 )) || fail "mouse travel did not end the screensaver"
  ! grep -q "Application shutdown!" "$work/game/log.htm" || fail "the screensaver ran the normal shutdown after mouse travel"
fi

# 5. Input through the real window reaches the gallery's controls: the start screen opens the
# gallery's index, whose button opens the first page; that page gets a control (registered under
# the test switch only) that logs its press, release and wheel steps with the logical position
# (window pixel y = 599 - logical y).
sed -i '0,/<children>/s||<children>\n\t\t\t<InputEchoControl><position x="100" y="100"/><size width="200" height="100"/></InputEchoControl>|' \
  "$work/game/screens/gallery/Core.xml"
if start_game; then
  open_index
  wait_log 600 "Gallery: the index is open" || fail "the start screen did not open the gallery's index"
  # The index's first button (logical 610..790 x 470..514) opens the page once it has swung in.
  opened=1
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 700 107 click 1
    wait_log 10 "Gallery: the core page is open" && { opened=0; break; }
  done
  (( opened == 0 )) || fail "the index's button did not open the gallery's first page"
  xdotool mousemove --window "$wid" 200 449 click 1
  wait_log 300 "InputEchoControl: press at 200,150" || fail "a click did not reach the gallery's control"
  wait_log 300 "InputEchoControl: release at 200,150" || fail "a release did not reach the gallery's control"
  xdotool click 4
  wait_log 300 "InputEchoControl: wheel up at 200,150" || fail "a wheel step did not reach the gallery's control"
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || fail "Alt+F4 did not end the game after the gallery"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "the game ended with code $rc after the gallery"
  grep -q "Gallery: the core page is closed" "$work/game/log.htm" 2>/dev/null ||
    fail "the gallery's page did not send its closing message"
  expect_no_log_errors "after the gallery"
fi

# 6. Without a display the run script puts the game on a virtual X server of its own. Ctrl+C
# (an interrupt to the terminal's whole foreground group, here the script's own session) ends the
# game through its shutdown and save before that server goes.
run_game=$(cd "$(dirname "$0")/../.." && pwd)/tools/run-game.sh
rm -f "$work/game/log.htm"
(cd "$work/game" && exec env -u DISPLAY setsid "$run_game" "$game") &
group=$!
if wait_log 600 "Sample aquarium loaded"; then
  kill -INT -- "-$group"
  wait_end "$group" 600 || fail "Ctrl+C did not end the game started by the run script"
  wait "$group" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "the run script ended with code $rc after Ctrl+C"
  grep -q "Application shutdown!" "$work/game/log.htm" 2>/dev/null ||
    fail "Ctrl+C lost the session: no shutdown with its save"
else
  fail "the game started by the run script without a display did not load"
  kill -TERM -- "-$group" 2>/dev/null
fi

# 7. The gallery's inputs page through the real window: text typed with xdotool reaches its name
# field (SDL's text input, in the settings' code page), and Return hands the field's text to the
# script, which writes it to the log.
rm -f "$work/game/log.htm"
if start_game; then
  open_index
  wait_log 600 "Gallery: the index is open" || fail "inputs: the start screen did not open the gallery's index"
  # The index's inputs button (logical 610..790 x 190..234) opens the page once it has swung in.
  opened=1
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 700 387 click 1
    wait_log 10 "Gallery: the inputs page is open" && { opened=0; break; }
  done
  (( opened == 0 )) || fail "the index's button did not open the gallery's inputs page"
  # The name field is centred on logical x 210, its line from y 298 up.
  xdotool mousemove --window "$wid" 210 294 click 1
  xdotool type --delay 40 "Nemo"
  xdotool key --clearmodifiers Return
  wait_log 300 "Gallery: the name field holds Nemo" || fail "text typed into the inputs page's name field did not arrive"
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || fail "Alt+F4 did not end the game after the inputs page"
  wait "$pid" 2>/dev/null; rc=$?
  [[ $rc == 0 ]] || fail "the game ended with code $rc after the inputs page"
  grep -q "Gallery: the inputs page is closed" "$work/game/log.htm" 2>/dev/null ||
    fail "the inputs page did not send its closing message"
  expect_no_log_errors "after the inputs page"
fi

if (( failures > 0 )); then
  echo "--- log.htm"; sed 's/<[^>]*>//g' "$work/game/log.htm" 2>/dev/null | tail -n 40
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
