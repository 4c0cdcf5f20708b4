#!/usr/bin/env bash
# The sample game played for real under a virtual X server, from a first start to a restart:
# 1. Play makes the new player "Jörg", who skips the tutorial; the tank choice shows only book 1
#    open, and its click leads into tank 1.
# 2. The shop panel buys a fish: the Fish bar's gold marker grows to the length the shop's rule
#    gives for the money spent.
# 3. The shop panel's dive: a collector level (a miss on open water, then each target at its
#    centre from the level file) is won, its statistics hurried and closed; the next dive, a gold
#    rush, runs out of time.
# 4. Fish, plants and comfort are bought until the three indicators reach 1: the Silver cup sends
#    the player to the tank choice, which presents it and breaks book 2's lock.
# 5. Options (full screen, music and sound, German), the credits, and Quit with its goodbye.
# 6. A second start on the same folder: German, full screen, the tank as it was.
# Then the stores: Storage.xml, the play log, log.htm without an error line, no sanitizer report.
# Usage: sample_game_e2e.sh <game program> <run folder> <window_box>   (run on a virtual X server)
# Every step waits for something it can see (a log line of the sample scripts, pixels, the
# process's end) with a generous deadline, never for a fixed time: a sanitized build on a busy
# machine may draw a frame a second. Logical y runs up: window pixel y = 599 - logical y.
set -u
here=$(dirname "$0")
source "$here/game_window.sh"
game=$(realpath "$1")
source_folder=$2
window_box=$(realpath "$3")
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

game_environment
private_home "$work"

# The run folder without its splash folder beside it (the game starts at once), staged for the
# run: the play log on ("betaLog"); the first level a collector at the reef (ten pebbles, known
# from its level file), the second a gold rush there of 15 s, which the run lets run out; and a
# new player's start money raised from 300 to 2000, so that the purchases of step 4 need no
# further dives.
fresh_run_folder "$source_folder"
sed -i 's|<Globals>|<Globals>\n\t\t<Variable name="betaLog" type="bool" value="true"/>|' "$work/game/StorageDefault.xml"
sed -i -e '/<StagesList>/,/<\/StagesList>/c\	<StagesList>\n\t\t<Stage mode="collector" location="reef"/>\n\t\t<Stage mode="goldrush" location="reef"/>\n\t</StagesList>' \
  "$work/game/hiddenobject/locations.xml"
sed -i 's|name="TimeToLevelGoldRush" type="float" value="[0-9.]*"|name="TimeToLevelGoldRush" type="float" value="15"|' \
  "$work/game/constants.xml"
start_money=2000
sed -i "s/^GameStartMoney = [0-9]*/GameStartMoney = $start_money/" "$work/game/scripts/game.lua"
grep -q "^GameStartMoney = $start_money" "$work/game/scripts/game.lua" || stop "the start money could not be staged"
grep -q 'mode="goldrush"' "$work/game/hiddenobject/locations.xml" || stop "the stages could not be staged"
collect_level=$work/game/local/English/hiddenobject/reef_collect.xml

# The window's pixel for a logical point; a window the server made larger (full screen) scales.
move() {
  if [[ ${scale:-} ]]; then
    xdotool mousemove --window "$wid" $(($1 * WIDTH / 800)) $(((599 - $2) * HEIGHT / 600))
  else
    xdotool mousemove --window "$wid" "$1" $((599 - $2))
  fi
}
click() { move "$1" "$2"; xdotool click 1; }
# Clicks at $1, $2 until the log holds the text $3 once more than before (up to $4 tries, each
# waiting three seconds): a control that is still flying in lets the first clicks pass.
click_until() {
  local before
  before=$(count_log "$3")
  for _ in $(seq "${4:-20}"); do
    click "$1" "$2"
    wait_count 30 "$3" $((before + 1)) && return 0
  done
  return 1
}

# A shot of the window as the game draws it, at 800 x 600 whatever size the server granted.
shot() {
  import -window "$wid" "${1:-$work/shot.png}" 2>/dev/null || return 1
  [[ ${scale:-} ]] && mogrify -resize '800x600!' "${1:-$work/shot.png}"
  return 0
}
# How many pixels of the window, in the logical rectangle $1, $2 (lower left) to $3, $4, meet the
# condition $5 (of r, g, b, 0..1). The box is read from the window with window_box, a picture
# tool's start takes a second on a busy machine; a window the server made larger is shot and
# scaled to 800 x 600 first, so the counts stay those of the game's own pixels.
count_in() {
  local w=$(($3 - $1)) h=$(($4 - $2)) n
  if [[ ${scale:-} ]]; then
    shot || { echo 0; return; }
    convert "$work/shot.png" -crop "${w}x${h}+$1+$((600 - $4))" +repage \
      -fx "$(sed -E 's/\<([rgb])\>/u.\1/g' <<<"$5") ? 1 : 0" -format "%[fx:int(mean * w * h + 0.5)]" info: 2>/dev/null ||
      echo 0
    return
  fi
  n=$(box_count "$window_box" "$1" $((600 - $4)) "$w" "$h" "$5")
  echo $((n < 0 ? 0 : n))
}
# Shots until the logical rectangle $1, $2 to $3, $4 is the same in two shots one after another
# (up to a minute): what slides or swings in there has come to rest.
still() {
  local w=$(($3 - $1)) h=$(($4 - $2)) a b
  for _ in $(seq 300); do
    shot || continue
    b=$(convert "$work/shot.png" -crop "${w}x${h}+$1+$((600 - $4))" +repage -format '%#' info: 2>/dev/null)
    [[ -n ${a:-} && $a == "$b" ]] && return 0
    a=$b
    sleep 0.1
  done
  return 1
}
# How many pixels of the logical rectangle $3, $4 to $5, $6 differ by more than $7 % between the
# pictures $1 and $2.
region_diff() {
  local w=$(($5 - $3)) h=$(($6 - $4)) n
  convert "$1" -crop "${w}x${h}+$3+$((600 - $6))" +repage "$work/a.png" 2>/dev/null
  convert "$2" -crop "${w}x${h}+$3+$((600 - $6))" +repage "$work/b.png" 2>/dev/null
  n=$(compare -metric AE -fuzz "$7%" "$work/a.png" "$work/b.png" null: 2>&1 | cut -d' ' -f1)
  [[ $n =~ ^[0-9.e+]+$ ]] && printf '%.0f\n' "$n" || echo 999999
}
# Reads until more than $6 pixels of the rectangle meet the condition (up to $7 tenths of a second).
wait_pixels() {
  for _ in $(seq "$7"); do
    (( $(count_in "$1" "$2" "$3" "$4" "$5") > $6 )) && return 0
    sleep 0.1
  done
  return 1
}

# The window's size now: clicks and shots scale when it is not 800 x 600.
measure_window() {
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  scale=""
  [[ $WIDTH == 800 && $HEIGHT == 600 ]] || scale=1
}
start_game() {
  (cd "$work/game" && exec "$game" 2>>"$work/stderr.txt") &
  pid=$!
  find_game_window "$pid" || stop "no game window appeared"
  focus_window "$wid" || true
  measure_window
}

# --- 1. A first start: the new player "Jörg", the tutorial skipped, the tank choice, tank 1.
: >"$work/stderr.txt"
# The "ö" gets a key of its own before the game reads the keyboard (xdotool would lend it a spare
# key that the next letter takes over before the game has read it).
xmodmap -e "keycode 247 = odiaeresis" || fail "the key for ö could not be mapped"
start_game
wait_log 600 "Sample aquarium loaded" || stop "the start file did not run"
title_to_menu || stop "a click on the title did not open the menu"
# Play (logical 600..780 x 480..524): a first start asks for a player in the players dialog,
# whose New (430..610 x 342..382) opens the name field (at 400, 308).
click_until 690 502 "Game: Play asks for a player" || stop "Play did not open the players dialog"
# Whether a title of white letters shows in the logical rectangle (the players dialog's "Who is
# playing?", the name dialog's "Enter your name").
white='r > 0.9 && g > 0.9 && b > 0.9'
wait_pixels 280 429 520 449 "$white" 100 600 || stop "the players dialog did not show"
for _ in $(seq 20); do
  click 520 362
  wait_pixels 270 349 480 369 "$white" 100 30 && break
done
click 400 308
xdotool type --delay 60 J
xdotool key --delay 60 odiaeresis
xdotool type --delay 60 rg
xdotool key --clearmodifiers Return
wait_log 300 "Game: Jörg starts with $start_money" || stop "the name \"Jörg\" did not make a new player"
wait_log 300 "Choose: the tank choice screen is open" || stop "the new player did not come to the tank choice"
# The books stand in a row at logical x 180, 360, 540; a locked one wears a golden padlock at its
# right (padlock gold: 0.85, 0.65, 0.2), the open one none.
lock='r > 0.75 && r < 0.95 && g > 0.55 && g < 0.75 && b < 0.3'
locked() { (( $(count_in $((257 + ($1 - 1) * 180)) 301 $((291 + ($1 - 1) * 180)) 329 "$lock") > 200 )); }
wait_pixels 437 301 471 329 "$lock" 200 300 || fail "book 2 shows no lock"
locked 3 || fail "book 3 shows no lock"
! locked 1 || fail "book 1 is locked"
click_until 220 300 "Tank: the tank is open" || stop "book 1 did not lead into the tank"
grep -qF "Choose: tank 1" "$log" || fail "the click on book 1 chose another tank"

# The tutorial greets the new player in its speech panel (cream, around 400, 370); past its first
# message its Skip button (white arrows at 768, 507) asks whether to skip, and the tick (blue, at
# 436, 334) ends it.
cream='r > 0.88 && g > 0.85 && b > 0.75 && b < 0.88'
wait_pixels 380 357 420 377 "$cream" 400 600 || stop "the tutorial did not greet the new player"
skip_shows() { (( $(count_in 756 497 784 517 "$white") > 100 )); }
tick_shows() { (( $(count_in 426 324 446 344 'b > 0.7 && r < 0.35') > 150 )); }
for _ in $(seq 20); do
  if tick_shows; then
    click 436 334
    wait_log 30 "Skip Tutorial" && break
  elif skip_shows; then
    click 768 507
  else
    click 546 334  # the first message's Next
  fi
  sleep 1
done
grep -qF "Skip Tutorial" "$log" || stop "the tutorial could not be skipped"

# --- 2. A fish through the shop panel: its fish tab (at 268, 503), the guppy's plus (346, 451).
# The bars lie at logical x 23 on (their filling), the fish bar's filling on logical row 112, the
# beauty bar's on 80, the comfort bar's on 48 (each bar under its name). Their gold is full red,
# 0.78 green, no blue; a bar at stage "None" is int(194 * spent / 300) long (the shop's utility
# "first" is 300), at most 192 until the spent money reaches 300, and full (194) from there on.
gold='r > 0.9 && g > 0.7 && g < 0.85 && b < 0.1'
rest=(400 300)
bar_length() { count_in 15 "$1" 230 $(($1 + 1)) "$gold"; }
# Waits until the bar on row $1 is $2 pixels long, give or take 2 (the filling grows at its pace);
# the length is left in "length".
wait_bar() {
  for _ in $(seq 300); do
    length=$(bar_length "$1")
    (( length >= $2 - 2 && length <= $2 + 2 )) && return 0
    sleep 0.1
  done
  return 1
}
expected_bar() {
  if (( $1 >= 300 )); then echo 194; else local n=$((194 * $1 / 300)); echo $((n > 192 ? 192 : n)); fi
}
# The shop's tabs lie at logical 268, 503 (fish), 472 (decorations), 440 (comfort); its three
# slots' centres at x 325, 392, 459 on row 479, a fish slot's plus at x + 21 on row 451.
tab_y=(503 472 440)
slot_x() { echo $((325 + 67 * $1)); }
spent=(0 0 0)
bar_row=(112 80 48)
# The shop panel's ground (dark blue) between its lower rim and the slider's groove, there while
# the panel is in.
panel_in() { wait_pixels 300 413 600 416 'b > 0.25 && b < 0.4 && r < 0.12 && g > 0.15 && g < 0.25' 600 600; }
# Adds the cost $2 to category $1's money spent and waits for its bar's length.
bought() {
  spent[$1]=$((spent[$1] + $2))
  wait_bar "${bar_row[$1]}" "$(expected_bar "${spent[$1]}")"
}
# A fish: the fish tab, then the slot's plus.
buy_fish() {
  panel_in || return 1
  click 268 "${tab_y[0]}"
  click $(($(slot_x "$1") + 21)) 451
  move "${rest[@]}"
  bought 0 "$2"
}
# A piece of comfort equipment: bought at a click on its slot; the panel slides away for a while.
buy_comfort() {
  panel_in || return 1
  click 268 "${tab_y[2]}"
  click "$(slot_x "$1")" 479
  move "${rest[@]}"
  bought 2 "$2"
}
# A decoration hangs at the mouse when its slot is pressed and is bought when it is put down on
# the ground (logical x $3 at y 131; not in the band 330..470, where nothing may stand).
buy_decoration() {
  panel_in || return 1
  click 268 "${tab_y[1]}"
  click "$(slot_x "$1")" 479
  local i x0 y0=479
  x0=$(slot_x "$1")
  for i in 1 2 3 4 5 6; do move $((x0 + ($3 - x0) * i / 6)) $((y0 + (131 - y0) * i / 6)); sleep 0.05; done
  click "$3" 131
  move "${rest[@]}"
  bought 1 "$2"
}
buy_fish 0 60 || fail "the fish bar's gold is $length pixels long after a guppy, not $(expected_bar 60)"

# --- 3. The shop panel's dive button (logical 648..688 x 434..474): the staged collector level.
# The level's targets are its pictures but the backdrop, their centres the level file's points;
# a miss goes to the point of open water farthest from all of them (above the panel, y > 150).
level_points() { grep -oE 'objectId="[a-z]+[0-9]+"[^>]* x="[0-9.]+" y="[0-9.]+"' "$1" | sed -E 's/.* x="([0-9.]+)" y="([0-9.]+)"/\1 \2/'; }
open_water() {
  awk 'NR == FNR { x[n] = $1; y[n] = $2; n++; next } END {
    best = -1
    for (px = 60; px <= 740; px += 20) for (py = 160; py <= 560; py += 20) {
      d = 1e9
      for (i = 0; i < n; i++) { e = (px - x[i]) ^ 2 + (py - y[i]) ^ 2; if (e < d) d = e }
      if (d > best) { best = d; bx = px; by = py }
    }
    print bx, by
  }' <(level_points "$1") /dev/null
}
dive() {
  local before
  before=$(count_log "Game: the level starts")
  click_until 668 454 "Shop: DiveNow" || return 1
  wait_count 600 "Game: the level starts" $((before + 1))
}
# The statistics: a click on the panel hurries their count, OK (at 400, 127) leaves the level.
# The level is left once the log holds as many leaves as level starts: a click of the level's own
# (a coin's point after its clock ran out) may have hurried the statistics and pressed OK already.
leave_level() {
  local starts
  starts=$(count_log "Game: the level starts")
  (( $(count_log "Game: the level is left") >= starts )) && return 0
  wait_pixels 10 440 30 460 'g < 0.3' 300 600 || (( $(count_log "Game: the level is left") >= starts )) || return 1
  for _ in $(seq 40); do
    (( $(count_log "Game: the level is left") >= starts )) && return 0
    click 400 200
    click 400 127
    wait_count 30 "Game: the level is left" "$starts" && return 0
  done
  return 1
}
tank_opens=$(count_log "Tank: the tank is open")
dive || stop "the shop panel's dive button did not start a level"
# The level takes clicks once its clock runs: the miss is tried until it counts.
read -r mx my <<<"$(open_water "$collect_level")"
click_until "$mx" "$my" "Level: a miss" 40 || fail "a click on open water at $mx, $my was not a miss"
targets=0
while read -r tx ty; do
  targets=$((targets + 1))
  click_until "$(printf '%.0f' "$tx")" "$(printf '%.0f' "$ty")" "Level: a find" 5 ||
    fail "the target at $tx, $ty was not found"
done < <(level_points "$collect_level")
(( targets == 10 )) || fail "the collector level names $targets targets, not ten"
leave_level || stop "the won level's statistics did not lead out"
grep -qF "Game: the level is left (win)" "$log" || fail "the collector level was not won"
wait_count 600 "Tank: the tank is open" $((tank_opens + 1)) || stop "the won level did not lead back to the tank"

# The gold rush: its clock runs for 15 s from the welcome panel's close (a click on open water),
# on a busy machine a few frames: the coins are clicked one after another without waiting long
# for each, until two are found or the clock has run out.
gold_level=$work/game/local/English/hiddenobject/reef_gold.xml
dive || stop "the second dive did not start a level"
read -r mx my <<<"$(open_water "$gold_level")"
click_until "$mx" "$my" "Level: the welcome panel closes" 40 || fail "the gold rush's welcome panel did not close"
finds=$(count_log "Level: a find")
mapfile -t coin_points < <(level_points "$gold_level")
found=()
for _ in $(seq 10); do
  for i in "${!coin_points[@]}"; do
    (( $(count_log "Level: a find") >= finds + 2 )) && break 2
    [[ -n ${found[i]:-} ]] && continue
    read -r tx ty <<<"${coin_points[i]}"
    before=$(count_log "Level: a find")
    click "$(printf '%.0f' "$tx")" "$(printf '%.0f' "$ty")"
    wait_count 10 "Level: a find" $((before + 1)) && found[i]=1
  done
  (( $(count_in 10 440 30 460 'g < 0.3') > 300 )) && break
done
coins=$(( $(count_log "Level: a find") - finds ))
(( coins >= 1 )) || fail "no coin of the gold rush was found"
move "${rest[@]}"
# At the level's end the field dims under the statistics (its water, green 0.46, to 0.19).
wait_pixels 10 440 30 460 'g < 0.3' 300 600 || stop "the gold rush's clock did not run out"
leave_level || stop "the gold rush's statistics did not lead out"
grep -qF "Game: the level is left (time)" "$log" || fail "the gold rush did not end on its time"
wait_count 600 "Tank: the tank is open" $((tank_opens + 2)) || stop "the lost level did not lead back to the tank"

# --- 4. Comfort, decorations and fish until each indicator reaches 1 (300 spent in each): the
# last fish completes the Silver stage, whose cup sends the player to the tank choice.
buy_comfort 0 120 || fail "the lamp was not bought (comfort bar $length long)"
buy_comfort 1 100 || fail "the feeder was not bought (comfort bar $length long)"
buy_comfort 2 150 || fail "the thermometer was not bought (comfort bar $length long)"
buy_decoration 0 70 140 || fail "the fern was not bought (decoration bar $length long)"
buy_decoration 1 110 200 || fail "the coral was not bought (decoration bar $length long)"
buy_decoration 2 160 260 || fail "the anemone was not bought (decoration bar $length long)"
choices=$(count_log "Choose: the tank choice screen is open")
buy_fish 1 90 || fail "the goldfish was not bought (fish bar $length long)"
# The neon: the fish bar is full for a moment, then the cup's Silver stage starts it anew.
panel_in && click 268 "${tab_y[0]}" && click $(($(slot_x 2) + 21)) 451 && move "${rest[@]}"
spent[0]=$((spent[0] + 150))
wait_log 600 "Shop: Choose tank button pressed" || stop "the Silver cup did not lead to the tank choice"
wait_count 600 "Choose: the tank choice screen is open" $((choices + 1)) || stop "the tank choice did not open after the cup"
wait_log 600 "Choose: book unlocked 2" || fail "the cup did not break book 2's lock"
# The tank choice presents the cup on the shelf: tank 1's Silver cup (48 x 64) stands at 150, 470.
silver='r > 0.7 && g > 0.7 && b > 0.7 && r - b < 0.1 && b - r < 0.15'
wait_pixels 150 470 198 534 "$silver" 300 600 || fail "the tank choice does not show the Silver cup on its shelf"
(( $(count_in 257 301 291 329 "$lock") < 20 )) || fail "book 2 still shows its lock"

# Book 1 leads back into the tank. On the Silver stage a bar shows the way from 1 to 2:
# int(194 * (indicator - 1)) long; the cup stands below the bars (its silver in 300..420 x 30..140).
silver_bar() { awk -v s="$1" 'BEGIN { v = s <= 300 ? s / 300 : 1 + (s - 300) / 600; n = int(194 * (v - 1) + 1e-4); print n < 0 ? 0 : n }'; }
# The tank as the bars and the cup show it: the three bars' lengths and the cup's silver pixels.
tank_looks() {
  local c
  for c in 0 1 2; do wait_bar "${bar_row[c]}" "$(silver_bar "${spent[c]}")" || { echo "bar $c: $length"; return 1; }; done
  (( $(count_in 300 30 420 140 "$silver") > 300 )) || { echo "no cup"; return 1; }
}
tank_opens=$(count_log "Tank: the tank is open")
click_until 220 300 "Tank: the tank is open" || stop "book 1 did not lead back into the tank"
move "${rest[@]}"
tank_looks >/dev/null || fail "after the cup the tank shows $(tank_looks), not the bars of the Silver stage and the cup"

# The tank's way back leads to the menu, the same player's. The first start ends there (Alt+F4
# stores the game as a quit would), and the options, the credits and Quit follow on the menu of
# the next start.
click_until 690 38 "Menu: open for Jörg" || fail "the tank's \"Back to the menu\" did not lead to the menu"
close_game() {
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || stop "$1: the game did not end"
  wait "$pid" 2>/dev/null
  local rc=$?
  [[ $rc == 0 ]] || fail "$1: the game ended with code $rc"
}
end_checks() {
  grep -qF "Application shutdown!" "$log" || fail "$1: log.htm lacks \"Application shutdown!\""
  expect_no_log_errors "$1"
  ! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "$1: a sanitizer report"
}
close_game "the first start"
end_checks "the first start"
cp "$log" "$work/log1.htm"
rm -f "$log"

# The stored values of the active player ($1) and the globals: "value" of the variable named $2.
stored() {
  awk -v p="$1" '/<Player name="/ { inside = index($0, "<Player name=\"" p "\"") > 0 } /<\/Player>/ { inside = 0 }
    /<Globals>/ { inside = (p == "") } /<\/Globals>/ { inside = 0 } inside' "$store" |
    sed -n "s/.*<Variable name=\"$2\" type=\"[a-z]*\" value=\"\([^\"/]*\)[^\"]*\".*/\1/p" | head -n1
}

# --- 5. The next start's menu: the options (full screen, sound and music, German), the
# credits, and Quit.
start_game
wait_log 600 "Sample aquarium loaded" || stop "the second start did not load"
title_to_menu || stop "the second start's title did not lead to the menu"
grep -qF "Menu: open for Jörg in English" "$log" || fail "the second start's menu is not Jörg's, in English"
# The menu's Play button (logical 600..780 x 480..524) in English, for the German start to differ.
menu_shows() { wait_pixels 600 480 780 524 "$white" 50 600; }
menu_shows || fail "the menu's buttons did not show"
still 600 480 780 524 || fail "the menu's Play button did not come to rest"
cp "$work/shot.png" "$work/menu_english.png"
# Options (690, 378): the panel slides in; its checkbox for full screen at 226, 416, the sound
# and music sliders from x 360 on rows 254 and 224 (the knob follows a click on the bar), the
# language "Deutsch" at 566, 194, OK at 310, 146.
opened=1
for _ in $(seq 20); do
  click 690 378
  wait_pixels 300 432 500 476 "$white" 300 30 && { opened=0; break; }
done
(( opened == 0 )) || stop "the options panel did not show"
still 180 110 620 490 || fail "the options panel did not come to rest"
# A press that a busy frame loses is tried again: the checkbox until its dark green tick shows, a
# slider until its knob (ochre) stands at the point pressed.
knob='r > 0.55 && g > 0.4 && b < 0.4'
press_until() {
  local x=$1 y=$2
  shift 2
  for _ in $(seq 20); do
    click "$x" "$y"
    move "${rest[@]}"
    # Ten seconds before the next press: a second press on the box would clear it again.
    wait_pixels "$@" 100 && return 0
  done
  return 1
}
press_until 226 416 212 401 240 429 'g > 0.3 && r < 0.2 && b < 0.35' 30 || fail "the full screen box was not checked"
press_until 380 254 370 241 390 265 "$knob" 100 || fail "the sound slider did not move"
press_until 380 224 370 211 390 235 "$knob" 100 || fail "the music slider did not move"
click_until 566 194 "Menu: the next start speaks German" || fail "\"Deutsch\" was not taken"
click_until 310 146 "Menu: the options panel is closed" || stop "the options' OK did not close them"
measure_window
# The credits (690, 316) roll: two shots of the roll differ, neither is blank.
click_until 690 316 "Credits: open" || stop "the credits did not open"
wait_pixels 0 150 800 600 "$white" 200 600 || fail "the credits show no text"
shot "$work/credits1.png"
rolled=1
for _ in $(seq 300); do
  shot && (( $(count_in 0 150 800 600 "$white") > 200 )) &&
    (( $(region_diff "$work/credits1.png" "$work/shot.png" 0 150 800 600 5) > 500 )) && { rolled=0; break; }
  sleep 0.1
done
(( rolled == 0 )) || fail "the credits do not roll"
click_until 690 38 "Credits: closed" || stop "the credits' Back did not lead to the menu"
# Quit (690, 130): the head's goodbye, whose Yes (the green tick at 322, 463) ends the game.
menus=$(count_log "Menu: open for")
wait_count 600 "Menu: open for" "$menus"
tick='g > 0.7 && r < 0.5 && b < 0.6'
said=1
for _ in $(seq 20); do
  click 690 130
  wait_pixels 312 456 332 470 "$tick" 50 30 && { said=0; break; }
done
(( said == 0 )) || fail "Quit did not bring the goodbye"
for _ in $(seq 20); do
  click 322 463
  wait_end "$pid" 30 && break
done
wait_end "$pid" 600 || stop "the goodbye's Yes did not end the game"
wait "$pid" 2>/dev/null
rc=$?
[[ $rc == 0 ]] || fail "Quit: the game ended with code $rc"
end_checks "the second start"
cp "$log" "$work/log2.htm"


# The stores after the first two starts.
player_vars=("Money" "Money shown on tank" "1 FishCost" "1 BeautyCost" "1 ComfortCost" "1 FishIndicator"
  "1 BeautyIndicator" "1 ComfortIndicator" "1 Cup" "1 Cup Last Show" "2 tank unlocked" "first main menu enter")
global_vars=("isFullScreen" "Sound Volume" "Music Volume" "Language")
snapshot() {
  local v
  for v in "${player_vars[@]}"; do echo "$v=$(stored Jörg "$v")"; done
  for v in "${global_vars[@]}"; do echo "$v=$(stored "" "$v")"; done
  stored_tank | sort
}
# The player's stored tank: its fish by kind, its plants by item.
stored_tank() {
  awk '/<Player name="Jörg">/ { p = 1 } /<\/Player>/ { p = 0 }
       p && /<Variable name="1 Aquarium bottom"/ { t = 1 } t { print } t && /<\/Variable>/ { t = 0 }' "$store" |
    grep -oE '<(FishControl name="[^"]*"|InsertWaterPlantControl item="[^"]*")' | sed 's/^<//'
}
# The play log: the player's file in the run folder, in code page 1251.
play_log=$work/game/Jörg.csv
[[ -f $play_log ]] || play_log=$(find "$work/game" -name '*.csv' | head -n1)
csv() { iconv -f CP1251 -t UTF-8 "$play_log"; }
column() { csv | awk -F';' -v name="$1" 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == name) c = i; next } { print $c }'; }
if [[ -f $play_log ]]; then
  csv | head -n1 | grep -q ';Кол;' || fail "the play log's header is not in code page 1251: $(head -c 80 "$play_log")"
  (( $(csv | awk 'END { print NR }') == 3 )) || fail "the play log does not hold two rows: $(csv)"
  paste -d' ' <(column "Кол") <(column "Hit") | grep -qx "1 10" || fail "the play log has no collector row with ten hits"
  read -r m1 m2 <<<"$(column M | tr '\n' ' ')"
  read -r cash1 cash2 <<<"$(column Cash | tr '\n' ' ')"
  read -r finds2 <<<"$(column "M(П)" | tail -n1)"
  (( ${cash1:-0} == start_money - 60 + ${m1:-0} )) || fail "the first level's Cash is $cash1, not $((start_money - 60 + m1))"
  (( ${cash2:-0} == cash1 + ${m2:-0} )) || fail "the gold rush's Cash is $cash2, not $((cash1 + m2))"
  (( ${finds2:-0} > 0 )) || fail "the gold rush's finds paid nothing"
  costs=$((spent[0] + spent[1] + spent[2]))
  money=$(stored Jörg Money)
  (( money == start_money + m1 + m2 - costs )) ||
    fail "\"Money\" is $money, not $start_money + $m1 + $m2 - $costs"
else
  fail "no play log in the run folder"
fi
# The indicators as the shop's rule gives them (first 300, second 600) for the money spent.
indicator() { awk -v s="$1" 'BEGIN { v = s <= 300 ? s / 300 : 1 + (s - 300) / 600; if (v > 2) v = 2; printf "%.5f", v }'; }
close_to() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d < 1e-4 && d > -1e-4) }'; }
names=(Fish Beauty Comfort)
for c in 0 1 2; do
  [[ $(stored Jörg "1 ${names[c]}Cost") == "${spent[c]}" ]] || fail "\"1 ${names[c]}Cost\" is $(stored Jörg "1 ${names[c]}Cost"), not ${spent[c]}"
  close_to "$(stored Jörg "1 ${names[c]}Indicator")" "$(indicator "${spent[c]}")" ||
    fail "\"1 ${names[c]}Indicator\" is $(stored Jörg "1 ${names[c]}Indicator"), not $(indicator "${spent[c]}")"
done
[[ $(stored Jörg "1 Cup") == Silver ]] || fail "\"1 Cup\" is not Silver"
[[ $(stored Jörg "1 Cup Last Show") == Silver ]] || fail "\"1 Cup Last Show\" is not Silver"
[[ $(stored Jörg "2 tank unlocked") == true ]] || fail "\"2 tank unlocked\" is not true"
[[ $(stored "" isFullScreen) == true ]] || fail "full screen was not stored"
above 0.3 "$(stored "" "Sound Volume")" || fail "the sound volume was not moved down: $(stored "" "Sound Volume")"
above 0.3 "$(stored "" "Music Volume")" || fail "the music volume was not moved down: $(stored "" "Music Volume")"
[[ $(stored "" Language) == German ]] || fail "the language German was not stored"
for kind in Guppy Goldfish Neon; do
  stored_tank | grep -qF "FishControl name=\"$kind\"" || fail "the stored tank lacks its $kind"
done
[[ $(stored Jörg "Money shown on tank") == "$(stored Jörg Money)" ]] || fail "the tank's money panel would count up again"
[[ $(stored Jörg "first main menu enter") == false ]] || fail "the greeting is still due for Jörg"
before=$(snapshot)

# --- 6. The third start: German, full screen, the later greeting, the tank as it was.
rm -f "$log"
start_game
wait_log 600 "Sample aquarium loaded" || stop "the third start did not load"
title_to_menu || stop "the third start's title did not lead to the menu"
grep -qF "Menu: open for Jörg in German" "$log" || fail "the third start's menu does not speak German"
menu_shows || fail "the German menu's buttons did not show"
still 600 480 780 524 || fail "the German menu's Play button did not come to rest"
differ=$(region_diff "$work/menu_english.png" "$work/shot.png" 600 480 780 524 5)
(( differ > 100 )) || fail "the German Play button looks like the English one ($differ pixels differ)"
# Play leads a player in the game straight to the tank choice; book 1 to the tank.
click_until 690 502 "Choose: the tank choice screen is open" || stop "Play did not lead to the tank choice"
tank_opens=$(count_log "Tank: the tank is open")
click_until 220 300 "Tank: the tank is open" || stop "book 1 did not lead into the tank on the third start"
move "${rest[@]}"
# The bars and the cup as the first start left them.
tank_looks >/dev/null || fail "the third start's tank shows $(tank_looks), not the first start's bars and cup"
close_game "the third start"
end_checks "the third start"
after=$(snapshot)
[[ $after == "$before" ]] || fail "the third start stored other values: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ')"

finish_run
