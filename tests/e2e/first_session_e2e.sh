#!/usr/bin/env bash
# A new player's first session, played for real under a virtual X server on the sample game as it
# ships (nothing staged: the default data, the first store, the start money):
# 1. Play offers the first store's player "Player"; Select takes it into the game with the start
#    money, on to the tank choice, whose book 1 opens tank 1.
# 2. The tutorial, followed step by step as its messages ask: Next, the shop's fish page, a fish,
#    Next through the indicators and the money, the decorations page, a fern put down on the sand,
#    Next to its end.
# 3. The shop's round "Dive" button: the first level, whose welcome panel is seen by its pixels
#    and closed as its line says (a click); finds, and misses that the log counts once each; the
#    statistics, and back in the tank with the level's money.
# Then the store and the log: the money, no error line, no sanitizer report.
# Usage: first_session_e2e.sh <game program> <run folder> <window_box>   (run on a virtual X server)
# Every step waits for something it can see (a log line, pixels, the process's end) with a
# generous deadline, never for a fixed time. Logical y runs up: window pixel y = 599 - logical y.
# Pixels are read from the window with window_box, a box at a time: a picture tool's start and a
# whole window's picture take a second on a busy machine, and the level's clock runs meanwhile.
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
fresh_run_folder "$source_folder"

move() { xdotool mousemove --window "$wid" "$1" $((599 - $2)); }
click() { move "$1" "$2"; xdotool click 1; }
# Clicks at $1, $2 until the log holds the text $3 once more than before (up to $4 tries).
click_until() {
  local before
  before=$(count_log "$3")
  for _ in $(seq "${4:-20}"); do
    click "$1" "$2"
    wait_count 30 "$3" $((before + 1)) && return 0
  done
  return 1
}
# How many pixels of the window, in the logical rectangle $1, $2 (lower left) to $3, $4, meet the
# condition $5 (of r, g, b, 0..1); 0 when the box could not be read.
count_in() {
  local n
  n=$(box_count "$window_box" "$1" $((600 - $4)) $(($3 - $1)) $(($4 - $2)) "$5")
  echo $((n < 0 ? 0 : n))
}
# Copies the logical rectangle $2, $3 to $4, $5 of the window to the file $1 (window_box's text).
crop_to() {
  "$window_box" "$wid" "$2" $((600 - $5)) $(($4 - $2)) $(($5 - $3)) >"$1" 2>/dev/null || : >"$1"
}
# How many pixels of the boxes in the files $1 and $2 (crop_to's) lie apart by more than 10 % of
# the colour space (the distance of their r, g, b); every pixel when either box is missing.
differ() {
  awk '/^#/ { next }
    { v = $2; gsub(/[()]/, "", v); split(v, c, ",") }
    NR == FNR { a[$1] = c[1] " " c[2] " " c[3]; na++; next }
    { nb++; if (!($1 in a)) { n++; next }
      split(a[$1], p, " "); d = ((c[1] - p[1]) ^ 2 + (c[2] - p[2]) ^ 2 + (c[3] - p[3]) ^ 2) / 3
      if (d > (0.1 * 255) ^ 2) n++ }
    END { print (na == 0 || nb == 0 || na != nb) ? 999999 : n + 0 }' "$1" "$2"
}
# Reads until more than $6 pixels of the rectangle meet the condition (up to $7 tenths of a second).
wait_pixels() {
  for _ in $(seq "$7"); do
    (( $(count_in "$1" "$2" "$3" "$4" "$5") > $6 )) && return 0
    sleep 0.1
  done
  return 1
}

start_game() {
  (cd "$work/game" && exec "$game" 2>>"$work/stderr.txt") &
  pid=$!
  find_game_window "$pid" || stop "no game window appeared"
  focus_window "$wid" || true
}

# --- 1. The offered player.
: >"$work/stderr.txt"
start_game
wait_log 600 "Sample aquarium loaded" || stop "the start file did not run"
title_to_menu || stop "a click on the title did not open the menu"
click_until 690 502 "Game: Play asks for a player" || stop "Play did not open the players dialog"
white='r > 0.9 && g > 0.9 && b > 0.9'
wait_pixels 280 429 520 449 "$white" 100 600 || stop "the players dialog did not show"
# Select (logical 190..370 x 160..204), with "Player" highlighted.
click_until 280 182 "Game: Player starts with 300" || stop "Select did not take the offered player into the game"
wait_log 300 "Choose: the tank choice screen is open" || stop "the offered player did not come to the tank choice"
click_until 220 300 "Tank: the tank is open" || stop "book 1 did not lead into the tank"

# --- 2. The tutorial. Its speech panel (cream, around 400, 370) holds the message; its text lies
# in the band "speech" of the panel (the faces beside it move their mouths). A step is done when the
# band shows another message, at rest.
cream='r > 0.88 && g > 0.85 && b > 0.75 && b < 0.88'
speech=(260 368 560 414)
panel_shows() { (( $(count_in 380 357 420 377 "$cream") > 400 )); }
# Does $@ (an action) until the panel shows a message other than the one before (the band
# differs from it in more than 300 pixels), at rest (two reads one after another nearly the same);
# up to $1 tries of the action, each waiting about ten seconds.
: >"$work/before.txt"
step() {
  local tries=$1
  shift
  for _ in $(seq "$tries"); do
    "$@"
    for _ in $(seq 50); do
      if panel_shows; then
        crop_to "$work/a.txt" "${speech[@]}"
        sleep 0.2
        if panel_shows; then
          crop_to "$work/b.txt" "${speech[@]}"
          if (( $(differ "$work/a.txt" "$work/b.txt") < 40 )) &&
            { [[ ! -s $work/before.txt ]] || (( $(differ "$work/before.txt" "$work/b.txt") > 300 )); }; then
            cp "$work/b.txt" "$work/before.txt"
            return 0
          fi
        fi
      fi
      sleep 0.1
    done
  done
  return 1
}
nothing() { :; }
# The Next button (blue) stands at the panel's right end, 316 right of the panel's foot when Custo
# speaks (his face on the left), 267 when Jenni does (on the right); 34 above the foot ($1, $2: the
# tutorial's panel at 230, 300; the level's characters' at 138, 438, in the band at the top).
next() {
  local x=${1:-230} y=$((${2:-300} + 34))
  if (( $(count_in $((x + 306)) $((y - 10)) $((x + 326)) $((y + 10)) 'b > 0.7 && r < 0.35') > 100 )); then
    click $((x + 316)) "$y"
  else
    click $((x + 267)) "$y"
  fi
}
fish_page() { click 268 503; }
guppy() { click 346 451; move 400 300; }
decorations_page() { click 268 472; }
# The fern (the strip's first slot, at 325, 479) carried out of the panel and put down on the sand.
fern_on_sand() {
  local i
  click 325 479
  for i in 1 2 3 4 5 6; do move $((325 + (400 - 325) * i / 6)) $((479 + (140 - 479) * i / 6)); sleep 0.05; done
  click 400 140
  move 400 300
}
wait_pixels 380 357 420 377 "$cream" 400 600 || stop "the tutorial did not greet the new player"
step 1 nothing || stop "the tutorial's first message did not come to rest"
step 5 next || stop "tutorial 0: Next did not lead to the fish page's message"
step 5 fish_page || stop "tutorial 1: the fish page did not move the tutorial on"
step 5 guppy || stop "tutorial 2: the guppy bought did not move the tutorial on"
for n in 3 4 5 6 7; do
  step 5 next || stop "tutorial $n: Next did not lead on"
done
step 5 decorations_page || stop "tutorial 8: the decorations page did not move the tutorial on"
step 3 fern_on_sand || stop "tutorial 9: the fern put down on the sand did not move the tutorial on"
step 5 next || stop "tutorial 10: Next did not lead to the last message"
# The last Next ends the tutorial: its panel goes.
gone=1
for _ in $(seq 10); do
  next
  for _ in $(seq 50); do ! panel_shows && { gone=0; break 2; }; sleep 0.2; done
done
(( gone == 0 )) || stop "tutorial 11: the last Next did not end the tutorial"

# --- 3. The dive: the round button labelled "Dive" beside the shop panel (logical 648..688 x
# 434..474).
click_until 668 454 "Shop: DiveNow" || stop "the dive button did not start a level"
wait_log 600 "Game: the level starts" || stop "the level did not start"
# The welcome panel (logical 140..660 x 190..410): its ground, dark blue, at its left margin, and
# its white line "Click or press a key to begin." near its foot.
ground='r < 0.12 && g > 0.12 && g < 0.24 && b > 0.2 && b < 0.33'
wait_pixels 143 195 158 405 "$ground" 2800 600 || stop "the welcome panel's ground did not show over the field"
# The line is drawn over the ground a frame or more after it on a busy machine.
wait_pixels 200 196 440 222 "$white" 100 300 || fail "the welcome panel's line that says how to begin did not show"
click_until 300 300 "Level: the welcome panel closes" 10 || stop "a click on the welcome panel did not close it"

# Finds and misses: the level's items at their points (the level file's), one after another, each
# a find when it is on the list and a miss when it is not; a click that a penalty fish or bubble
# or the characters' panel took is tried again in the next round. Every miss counts once: the log's count rises by one.
dive_level=$work/game/local/English/hiddenobject/reef_dive.xml
level_points() {
  grep -E '<picture [^>]*enabled="true"' "$1" | sed -nE 's/.* x="([0-9.]+)" y="([0-9.]+)".*/\1 \2/p'
}
mapfile -t points < <(level_points "$dive_level")
(( ${#points[@]} > 12 )) || stop "the first level names ${#points[@]} items"
statistics_show() { (( $(count_in 10 440 30 460 'g < 0.3') > 300 )); }
# The characters explain the mode and its hints while the clock runs: their panel stops the
# clock and waits for its Next, at any moment of the round.
close_characters() {
  for _ in $(seq 20); do
    (( $(count_in 290 495 330 515 "$cream") > 400 )) || return 0
    next 138 438
    sleep 1
  done
}
finds=0
misses=0
done_at=()
for _ in 1 2 3 4; do
  for i in "${!points[@]}"; do
    [[ -n ${done_at[i]:-} ]] && continue
    statistics_show && break 2
    close_characters
    read -r tx ty <<<"${points[i]}"
    f=$(count_log "Level: a find")
    m=$(count_log "Level: a miss")
    click "$(printf '%.0f' "$tx")" "$(printf '%.0f' "$ty")"
    for _ in $(seq 50); do
      (( $(count_log "Level: a find") > f || $(count_log "Level: a miss") > m )) && break
      sleep 0.1
    done
    if (( $(count_log "Level: a find") > f )); then
      finds=$((finds + 1))
      done_at[i]=find
    elif (( $(count_log "Level: a miss") > m )); then
      misses=$((misses + 1))
      done_at[i]=miss
      # Counted from the log's misses before the click: a Next that found the characters' panel
      # already gone is a miss of its own.
      last=$(grep -oE 'Level: a miss, [0-9]+ so far' "$log" | tail -n1)
      [[ $last == "Level: a miss, $((m + 1)) so far" ]] || fail "miss $((m + 1)) is logged as \"$last\""
    fi
  done
done
move 400 300
(( finds >= 1 )) || fail "no find in the level"
(( misses >= 1 )) || fail "no miss in the level"

# The statistics: the field dims under them (its water's green below 0.3); a click on the panel
# hurries their count, OK (at 400, 127) leaves the level, back to the tank.
tank_opens=$(count_log "Tank: the tank is open")
shown=1
for _ in $(seq 3600); do
  statistics_show && { shown=0; break; }
  close_characters
  sleep 0.1
done
(( shown == 0 )) || stop "the level's statistics did not show ($finds finds, $misses misses)"
left=1
for _ in $(seq 40); do
  click 400 200
  click 400 127
  wait_count 30 "Game: the level is left" 1 && { left=0; break; }
done
(( left == 0 )) || stop "the statistics' OK did not leave the level"
# Won, or lost on its time when a busy machine's frames let the clock run out first.
grep -qE "Game: the level is left \((win|time)\)" "$log" || fail "the first level ended otherwise ($finds finds)"
wait_count 600 "Tank: the tank is open" $((tank_opens + 1)) || stop "the level did not lead back to the tank"

# The end: Alt+F4 stores the game as a quit does.
xdotool key --clearmodifiers alt+F4
wait_end "$pid" 600 || stop "the game did not end"
wait "$pid" 2>/dev/null
rc=$?
[[ $rc == 0 ]] || fail "the game ended with code $rc"
grep -qF "Application shutdown!" "$log" || fail "log.htm lacks \"Application shutdown!\""
expect_no_log_errors
! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "a sanitizer report"

# The store: the offered player, its tutorial done, the guppy and the fern paid, the level's money
# earned on top of what was left.
stored() {
  awk '/<Player name="Player">/ { p = 1 } /<\/Player>/ { p = 0 } p' "$store" |
    sed -n "s/.*<Variable name=\"$1\" type=\"[a-z]*\" value=\"\([^\"/]*\)[^\"]*\".*/\1/p" | head -n1
}
[[ $(stored "1 FishCost") == 60 ]] || fail "\"1 FishCost\" is $(stored "1 FishCost"), not the guppy's 60"
[[ $(stored "1 BeautyCost") == 70 ]] || fail "\"1 BeautyCost\" is $(stored "1 BeautyCost"), not the fern's 70"
[[ $(stored inTutorial) == false ]] || fail "the tutorial is not over: \"inTutorial\" is $(stored inTutorial)"
money=$(stored Money)
(( ${money:-0} > 300 - 60 - 70 )) || fail "\"Money\" is ${money:-none}: the level paid nothing"

finish_run "($finds finds, $misses misses)"
