#!/usr/bin/env bash
# The tank played for real under a virtual X server: the menu's Play and book 1 open the default
# player's own tank (three fish, a fern and a mirrored coral, and money to spend); its goldfish
# swims; the shop panel buys the feeder, the lamp and the thermometer, which show where they
# belong; a fern taken from the panel's strip is dragged onto the ground and paid for there and,
# dragged up into the water, glides back; a coral bought turns round on a right click; the old fern
# dropped on the basket is sold through the shop's dialog; a fern bought and let go over the bars'
# plate goes back unpaid, and the fern placed before, let go there, glides back to where it stood.
# Back at the menu, the sample tank plays for a player of its own (none of the player's fern
# there): its developer buttons, a purchase, "Tank 2" and back, "Other player" and back, and the
# menu again, for the player before. Alt+F4 stores the player's tank and money, and nothing of the
# sample tank. A second start shows the fern and the feeder where they were and stores the same
# tank again.
# Usage: tank_e2e.sh <game program> <run folder>   (run on a virtual X server)
# Every step waits for something it can see (a log line, pixels, a file, the process's end) with
# a generous deadline, never for a fixed time: a sanitized build on a busy machine may draw a
# frame a second. Logical y runs up: window pixel y = 599 - logical y.
set -u
here=$(dirname "$0")
source "$here/game_window.sh"
source "$here/tank_shop.sh"
game=$(realpath "$1")
source_folder=$2
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

game_environment
private_home "$work"

# The run folder without its splash folder beside it: the game starts at once. Its first store is
# the default one whose player has played a few rounds: money for the shop and a first tank of
# three fish, a fern and a mirrored coral (a new player's tank starts empty); and a second player
# ("Second", as the sample tank's "Other player" once made it), whom the sample tank's second
# player must leave alone.
fresh_run_folder "$source_folder"
money=2000
cat >"$work/tank1.xml" <<'TANK'
		<Variable name="1 Aquarium bottom" type="xml">
			<ZOrderControlState>
				<FishControl name="Goldfish"/>
				<FishControl name="Neon"/>
				<FishControl name="Guppy"/>
				<InsertWaterPlantControl item="Fern" x="260" y="110"/>
				<InsertWaterPlantControl item="Coral" x="560" y="90" mirror="true"/>
			</ZOrderControlState>
		</Variable>
TANK
sed -e '/^\s*<Player name="Player">/r '"$work/tank1.xml" \
  -e 's|^\(\s*\)<Player name="Player">|&\n\1\t<Variable name="Money" type="int" value="'"$money"'"/>|' \
  -e 's|^\(\s*\)<ActivePlayer |\1<Player name="Second">\
\1\t<Variable name="Current Tank" type="string" value="1"/>\
\1\t<Variable name="Money" type="int" value="0"/>\
\1\t<Variable name="inItemBuy" type="bool" value="false"/>\
\1\t<Variable name="inTutorial" type="bool" value="false"/>\
\1</Player>\
&|' "$work/game/StorageDefault.xml" >"$store"
if ! grep -qF "<Variable name=\"Money\" type=\"int\" value=\"$money\"/>" "$store" ||
  ! grep -qF '<FishControl name="Goldfish"/>' "$store" ||
  ! grep -qF '<Player name="Second">' "$store"; then
  echo "FAIL: the first store lacks the money, the first tank or the second player"
  exit 1
fi
# The second player's variables, one a line, as a store writes or reads them.
player_variables() { sed -n '/<Player name="'"$1"'">/,/<\/Player>/p' "$store" | grep -o '<Variable [^>]*>'; }
second_player=$(player_variables Second)

# The colours the checks look for. The goldfish is orange, which nothing else in the water of
# tank 1 is (the coral is pink, the sand pale, the bell and the crab lie outside the rectangles
# looked at); the fern is the only green in the water.
orange='u.r > 0.5 && u.b < 0.36 * u.r && u.g > 0.3 * u.r && u.g < 0.8 * u.r'
green='u.g > 0.3 && u.g > 1.5 * u.r && u.g > 1.3 * u.b'
pink='u.r > 0.5 && u.b > 0.38 * u.r && u.b < 0.8 * u.r && u.g < 0.75 * u.r'
# The water between the bell and the bubble column, below the shop panel (which stands from 410).
water="100 150 690 405"

start_game() {
  (cd "$work/game" && exec "$game" 2>>"$work/stderr.txt") &
  pid=$!
  find_game_window "$pid" || { fail "no game window appeared"; return 1; }
  focus_window "$wid" || true
}
# Ends the game with Alt+F4; 0 when it ended cleanly and wrote its store.
close_game() {
  xdotool key --clearmodifiers alt+F4
  wait_end "$pid" 600 || { fail "$1: Alt+F4 did not end the game"; return 1; }
  wait "$pid" 2>/dev/null
  local rc=$?
  [[ $rc == 0 ]] || fail "$1: the game ended with code $rc"
  grep -qF "Application shutdown!" "$log" || fail "$1: log.htm lacks \"Application shutdown!\""
  expect_no_log_errors "$1"
  ! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "$1: a sanitizer report"
}

# The first player's stored tank: its elements one a line, a fish by its kind, a plant whole.
stored_tank() {
  awk '/<Player name="Player">/ { p = 1 } /<\/Player>/ { p = 0 }
       p && /<Variable name="1 Aquarium bottom"/ { t = 1 } t { print } t && /<\/Variable>/ { t = 0 }' "$store" |
    grep -oE '<(FishControl name="[^"]*"|InsertWaterPlantControl [^>]*)' | sed 's/^<//'
}
# A plant's stored point: "x y" of the first InsertWaterPlantControl of item $1.
stored_point() { stored_tank | grep "item=\"$1\"" | head -n1 | sed -E 's/.* x="(-?[0-9]+)" y="(-?[0-9]+)".*/\1 \2/'; }

# Presses the left button at logical $1, $2, moves in steps to $3, $4 and lets go there.
drag() {
  move "$1" "$2"
  xdotool mousedown 1
  local i
  for i in 1 2 3 4 5 6; do
    move $(($1 + ($3 - $1) * i / 6)) $(($2 + ($4 - $2) * i / 6))
    sleep 0.05
  done
}
drop() { xdotool mouseup 1; }

# The rectangle where a fern stored at $1, $2 shows: its foot at the point, its blades above it,
# clear of the tank's thin weed 50 to the right of the default fern.
fern_area() { echo "$(($1 - 35)) $(($2 - 15)) $(($1 + 35)) $(($2 + 160))"; }
# Shots until the fern's green shows (or, with $3 = gone, no longer shows) there.
wait_fern() {
  local n
  for _ in $(seq 300); do
    # shellcheck disable=SC2046
    shot && n=$(count_in $(fern_area "$1" "$2") "$green")
    if [[ ${3:-} == gone ]]; then (( n < 20 )) && return 0; else (( n > 150 )) && return 0; fi
    sleep 0.1
  done
  return 1
}
# A pixel of the last shot, in the logical rectangle $1, $2 to $3, $4, that meets the condition $5
# in the thickest part of what does (the most such pixels around it; of those, the nearest to
# their middle): "x y"; 1 when none does. A press there hits the thing, not an edge of it.
find_point() {
  local w=$(($3 - $1)) h=$(($4 - $2))
  convert "$work/shot.png" -crop "${w}x${h}+$1+$((600 - $4))" +repage -sample 50% -fx "$5 ? 1 : 0" txt:- 2>/dev/null |
    awk -v x0="$1" -v top="$4" -F '[,: ]+' '/#FFFFFF/ { x[n] = $1; y[n] = $2; lit[$1 "," $2] = 1; sx += $1; sy += $2; n++ }
      END {
        if (n == 0) exit 1
        mx = sx / n; my = sy / n; best = -1
        for (i = 0; i < n; i++) {
          c = 0
          for (dx = -2; dx <= 2; dx++) for (dy = -2; dy <= 2; dy++) c += ((x[i] + dx) "," (y[i] + dy)) in lit
          d = (x[i] - mx) ^ 2 + (y[i] - my) ^ 2
          if (c > bestc || (c == bestc && d < best)) { bestc = c; best = d; k = i }
        }
        print x0 + 2 * x[k], top - 2 * y[k]
      }'
}
# shellcheck disable=SC2046
fern_point() { shot && find_point $(fern_area "$1" "$2") "$green"; }
# The feeder's pot hangs at its base (tank 1: from 420, 380, its pot swinging about 487, 410;
# the rim's brown and the label's yellow), the lower part of it below the shop panel.
feeder_shows() { wait_pixels 465 384 510 408 "u.r > 0.45 && u.b < 0.5 * u.r && u.g < 0.9 * u.r" 200 "$1"; }
# The basket's light wicker front, in the sell panel slid in at the right (690, 240).
basket_in() { wait_pixels 700 240 780 290 "u.r > 0.6 && u.g > 0.4 && u.b < 0.45 && u.b > 0.15" 300 "$1"; }
# Where the player puts the bought fern: its foot at about 640, 150, on the ground (which lies at
# 227 there) and clear of the money panel at the bottom.
place_x=640 place_y=150
# Where the mouse rests while the checks look: above the tank's buttons, where nothing takes it.
rest=(400 592)

# --- 1. The first start: the tank, its fish, the shop's equipment and plants.
: >"$work/stderr.txt"
if start_game && open_tank; then
  # The goldfish swims: its orange is somewhere else a moment later.
  if wait_pixels $water "$orange" 30 600; then
    read -r _ l1 b1 r1 t1 <<<"$(find_pixels $water "$orange")"
    moved=1
    for _ in $(seq 300); do
      shot
      read -r n l2 b2 r2 t2 <<<"$(find_pixels $water "$orange")"
      (( n > 30 )) && (( l2 != l1 || b2 != b1 || r2 != r1 || t2 != t1 )) && { moved=0; break; }
      sleep 0.1
    done
    (( moved == 0 )) || fail "the goldfish did not move (box $l1,$b1 .. $r1,$t1)"
  else
    fail "no goldfish in the water"
  fi

  buy_comfort Feed || fail "the shop did not buy the feeder"
  feeder_shows 300 || fail "the feeder does not show at its place"
  # The lamp's rays light the water below the panel; the thermometer slides in to its wooden back
  # at 480, 200.
  shot && dim=$(convert "$work/shot.png" -crop 400x200+200+250 -format "%[fx:mean]" info:)
  buy_comfort Sunlight || fail "the shop did not buy the lamp"
  lit=1
  for _ in $(seq 300); do
    shot && above "$(convert "$work/shot.png" -crop 400x200+200+250 -format "%[fx:mean]" info:)" "$(awk -v d="$dim" 'BEGIN { print d + 0.02 }')" && { lit=0; break; }
    sleep 0.1
  done
  (( lit == 0 )) || fail "the lamp's rays do not light the water"
  buy_comfort Thermoregulator || fail "the shop did not buy the thermometer"
  wait_pixels 484 210 524 370 "u.r > 0.35 && u.b < 0.45 * u.r && u.g < 0.8 * u.r" 1500 300 ||
    fail "the thermometer does not show at its place"

  # A fern taken from the strip hangs at the mouse once the pointer leaves the panel; let go on
  # the ground, it stays there and the shop is paid.
  placed=1
  for _ in 1 2 3; do
    drag_bought Fern "$place_x" $((place_y + 75)) || break
    if wait_pixels $((place_x - 60)) $((place_y - 20)) $((place_x + 60)) $((place_y + 200)) "$green" 150 150; then
      drop_bought
      placed=0
      break
    fi
    drop_bought
    move "${rest[@]}"
  done
  (( placed == 0 )) || fail "the fern taken from the shop did not hang at the mouse"
  move "${rest[@]}"
  wait_fern "$place_x" "$place_y" || fail "the bought fern does not show where it was let go"

  # Dragged up into the water, where nothing may stand, it glides back to where it stood.
  followed=1
  for _ in 1 2 3; do
    read -r fx fy <<<"$(fern_point "$place_x" "$place_y")"
    drag "$fx" "$fy" "$fx" 330
    wait_pixels $((fx - 80)) 250 $((fx + 80)) 405 "$green" 150 100 && followed=0
    drop
    (( followed == 0 )) && break
    move "${rest[@]}"
    wait_fern "$place_x" "$place_y"
  done
  (( followed == 0 )) || fail "the fern did not follow the drag"
  move "${rest[@]}"
  wait_fern "$place_x" "$place_y" || fail "the fern dragged into the water did not glide back"

  # A coral bought and let go at 380, 170 turns round on a right click; the store shows it.
  placed=1
  for _ in 1 2 3; do
    drag_bought Coral 380 206 || break
    if wait_pixels 300 130 460 330 "$pink" 100 150; then
      drop_bought
      placed=0
      break
    fi
    drop_bought
    move "${rest[@]}"
  done
  (( placed == 0 )) || fail "the coral taken from the shop did not hang at the mouse"
  move "${rest[@]}"
  if wait_pixels 340 160 420 280 "$pink" 100 300 && read -r cx cy < <(find_point 340 160 420 280 "$pink"); then
    move "$cx" "$cy"
    xdotool click 3
  else
    fail "the bought coral does not show where it was let go"
  fi

  # The default player's fern (stored at 260, 110), dropped on the basket, is sold once the shop's
  # dialog is answered yes.
  sold=1
  for _ in 1 2 3; do
    read -r ox oy <<<"$(fern_point 260 110)"
    drag "$ox" "$oy" 738 290
    basket_in 300 || fail "the basket did not come in while a plant was dragged"
    move 740 285
    move 738 290
    drop
    sell_dialog_shows 150 || continue
    # shellcheck disable=SC2046
    click $(sell_yes_point)
    move "${rest[@]}"
    wait_fern 260 110 gone && { sold=0; break; }
  done
  (( sold == 0 )) || fail "the fern dropped on the basket was not sold"

  # A fern bought and let go over the bars' plate (logical 10..296 x 34..142) stops following the
  # pointer at the plate's edge and would stand behind it, which takes the presses meant to pick
  # it up again: it goes back unpaid (the money stored at the end counts it) and leaves nothing
  # above the plate.
  bars_box="20 145 290 330"
  refused=1
  for _ in 1 2 3; do
    drag_bought Fern 130 60 || break
    if wait_pixels $bars_box "$green" 150 150; then
      drop_bought
      move "${rest[@]}"
      shop_in 300 && shot && (( $(count_in $bars_box "$green") < 20 )) && refused=0
      break
    fi
    drop_bought
    move "${rest[@]}"
  done
  (( refused == 0 )) || fail "the fern let go over the bars' plate stayed there"
  # The fern placed before, let go over the plate, glides back to where it stood.
  back=1
  for _ in 1 2 3; do
    read -r fx fy <<<"$(fern_point "$place_x" "$place_y")"
    drag "$fx" "$fy" 130 60
    if wait_fern "$place_x" "$place_y" gone; then
      drop
      move "${rest[@]}"
      wait_fern "$place_x" "$place_y" && back=0
      break
    fi
    drop
    move "${rest[@]}"
  done
  (( back == 0 )) || fail "the fern let go over the bars' plate did not glide back to its place"

  # Back at the menu, the sample tank plays for a player of its own, with a tank of its own (none
  # of the player's fern there). Every button is pressed: the developer panel's column at the left
  # ("Indicators up" four times, "Check for a cup" after the first, before a cup is due, "Show
  # the panel"), a
  # purchase, "Tank 2" and "Tank 1", "Other player" (the visit's second player: "Second" has a
  # name already) and back; the menu again, for the player before.
  click_until 690 38 "Menu: open for Player" || fail "\"Back to the menu\" did not lead to the menu"
  if open_sample_tank; then
    move "${rest[@]}"
    wait_fern "$place_x" "$place_y" gone || fail "the sample tank shows the player's fern"
    for press in 1 2 3 4; do
      click_until 100 510 "Shop: tank 1's indicators are raised by 0.25" || fail "\"Indicators up\" raised nothing"
      ((press == 1)) && click 100 464
    done
    click 100 418
    buy_comfort Feed || fail "the sample tank's shop did not buy the feeder"
    click_until 290 562 "Tank: tank 2 is chosen" || fail "\"Tank 2\" did not choose tank 2"
    click_until 100 562 "Tank: tank 1 is chosen" || fail "\"Tank 1\" did not choose tank 1"
    click_until 690 562 "Tank: the player is Second 2" || fail "\"Other player\" did not show the visit's second player"
    click_until 690 562 "Tank: the player is Sample tank" || fail "\"Other player\" again did not bring the first back"
    menus=$(count_log "Menu: open for Player")
    click_until 690 38 "Tank: the sample tank's visit is over" || fail "the sample tank's way back did not end the visit"
    wait_count 300 "Menu: open for Player" $((menus + 1)) || fail "the menu after the sample tank is not the player's"
  fi
fi
[[ -n ${pid:-} ]] && kill -0 "$pid" 2>/dev/null && close_game "first start"

# The store: the feeder bought, the money spent and earned, the tank's fish and plants at their
# points.
grep -qF '<Variable name="1 Feed" type="int" value="1"/>' "$store" || fail "Storage.xml lacks \"1 Feed\" 1"
# The feeder 100, the lamp 120, the thermometer 150, the fern 70 and the coral 110 paid; the old
# fern sold for 60.
spent=$(awk '/<Player name="Player">/ { p = 1 } /<\/Player>/ { p = 0 }
  p && /<Variable name="Money"/ { match($0, /value="-?[0-9]+"/); print substr($0, RSTART + 7, RLENGTH - 8) }' "$store")
[[ $spent == $((money - 100 - 120 - 150 - 70 - 110 + 60)) ]] || fail "the first player has ${spent:-no} money left"
first=$(stored_tank)
for kind in Goldfish Neon Guppy; do
  grep -qF "FishControl name=\"$kind\"" <<<"$first" || fail "the stored tank lacks its $kind"
done
read -r sx sy <<<"$(stored_point Fern)"
(( ${sx:-0} > place_x - 20 && ${sx:-0} < place_x + 20 && ${sy:-0} > place_y - 40 && ${sy:-0} < place_y + 40 )) ||
  fail "the fern is stored at ${sx:-?}, ${sy:-?}, not where it was let go"
(( $(grep -c 'item="Fern"' <<<"$first") == 1 )) || fail "the sold fern is still stored"
# Nothing of the sample tank: its players are not stored, the second player is as it was staged,
# the first is the active one, and the developer buttons raised none of its bars (it bought no
# fish).
[[ $(grep -o '<Player name="[^"]*"' "$store" | tr '\n' ' ') == '<Player name="Player" <Player name="Second" ' ]] ||
  fail "the store holds other players: $(grep -o '<Player name="[^"]*"' "$store" | tr '\n' ' ')"
[[ $(player_variables Second) == "$second_player" ]] || fail "the second player changed: $(player_variables Second | tr '\n' ' ')"
grep -qF '<ActivePlayer name="Player"/>' "$store" || fail "the stored active player is not the first"
grep -qE '<Variable name="1 FishIndicator" type="float" value="[1-9]' "$store" &&
  fail "the sample tank's developer buttons raised the player's fish bar"
grep -qE 'tank unlocked" type="bool" value="true"' "$store" && fail "a book of the player was unlocked"
grep -qE 'item="Coral" x="560" y="90" mirror="true"' <<<"$first" || fail "the default coral left its place"
grep -qE 'item="Coral" x="3[4-9][0-9]" y="1[3-9][0-9]" mirror="true"' <<<"$first" ||
  fail "the right click did not turn the bought coral round"

# --- 2. The second start shows the fern and the feeder where they were and stores the same tank.
rm -f "$log"
if start_game && open_tank; then
  move "${rest[@]}"
  wait_fern "$place_x" "$place_y" || fail "the second start does not show the fern"
  feeder_shows 300 || fail "the second start does not show the feeder"
fi
[[ -n ${pid:-} ]] && kill -0 "$pid" 2>/dev/null && close_game "second start"
# The same tank again: its plants in the same order at the same points, the same fish (which swim
# on, so their places, and with them their places in the depth order, change).
second=$(stored_tank)
[[ $(grep -v FishControl <<<"$second") == $(grep -v FishControl <<<"$first") ]] ||
  fail "the second start stored other plants: $(grep -v FishControl <<<"$second" | tr '\n' ' ')"
[[ $(grep FishControl <<<"$second" | sort) == $(grep FishControl <<<"$first" | sort) ]] ||
  fail "the second start stored other fish: $(grep FishControl <<<"$second" | tr '\n' ' ')"

finish_run
