#!/usr/bin/env bash
# The gallery run for real under a virtual X server: the game starts on a copy of the run folder
# (its own Storage.xml and log), opens the gallery from the start screen, visits every page by its
# tab's ear and each that has one by its function key (F10 is the menu key), does each page's
# main interaction with xdotool (a click, the check box, the slider, typing, a list's double
# click, keys and the wheel, a dialog opened and closed, help after a rest, a drag, the link, an
# effect, the layered animation's fireworks, the glass pane), goes back to the menu one step at a
# time (Escape, and the index's "Back") and is closed with Alt+F4. Each
# interaction is checked by what only it makes: a log line, an effect's pixels where it starts,
# the dragged picture at its new place, or a stored value that differs from its default.
# Usage: gallery_e2e.sh <game program> <run folder> <window_box>   (run on a virtual X server)
# Every step waits for something it can see (a log line, a changed picture, a file, the process's
# end) with a generous deadline, never for a fixed time: a sanitized build on a busy machine may
# draw a frame a second. Window pixel y = 599 - logical y.
set -u
source "$(dirname "$0")/game_window.sh"
game=$(realpath "$1")
source_folder=$2
window_box=$(realpath "$3")
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

game_environment
private_home "$work"
mkdir -p "$work/bin" "$work/shots"

# A fake xdg-open, first on the path: it writes each argument on a line of its own.
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
for argument in "\$@"; do printf '%s\n' "\$argument" >>"$work/xdg-open.args"; done
EOF
chmod +x "$work/bin/xdg-open"
export PATH=$work/bin:$PATH

# The run folder without its splash folder beside it: the game starts at once.
cp -r "$source_folder" "$work/game"
rm -f "$work/game/Storage.xml" "$work/game/log.htm"
# A Cyrillic code page, so that the name typed on the inputs page may hold Cyrillic letters.
sed -i 's/^codepage = .*/codepage = 1251/' "$work/game/settings.ini"
log=$work/game/log.htm

# How often the log holds the text $1.
# Window coordinates of a logical point.
wx() { echo "$1"; }
wy() { echo $((599 - $1)); }
move() { xdotool mousemove --window "$wid" "$1" "$(wy "$2")"; }
click() { move "$1" "$2"; xdotool click 1; }

shot() { import -window "$wid" "$1" 2>/dev/null; }
# The brightest value (0..1) of a picture.
brightest() { convert "$1" -format "%[fx:maxima]" info: 2>/dev/null || echo 0; }
# The number of pixels that differ between two pictures (or of a crop of both: $3 = WxH+X+Y).
differing() {
  local a=$1 b=$2
  if [[ $# -eq 3 ]]; then
    convert "$1" -crop "$3" +repage "$work/a.png" && convert "$2" -crop "$3" +repage "$work/b.png" || { echo 0; return; }
    a=$work/a.png b=$work/b.png
  fi
  compare -metric AE "$a" "$b" null: 2>&1 | awk '{ print int($1) }'
}
# The number of pixels of a square of the picture $1 (its side $2, centred on the logical point
# $3, $4) that meet the condition $5 (an fx expression of u.r, u.g and u.b, 0..1).
count_pixels() {
  local side=$2 x=$(($3 - $2 / 2)) y=$(($(wy "$4") - $2 / 2))
  convert "$1" -crop "${side}x${side}+$x+$y" +repage -fx "$5 ? 1 : 0" -format "%[fx:int(mean * w * h + 0.5)]" info: \
    2>/dev/null || echo 0
}
# Clicks the logical point $1, $2 and waits until, in a square of $3 round the logical point $4, $5,
# more than $6 pixels meet the awk condition $7 (no more than a quarter of them may before the
# click); fails with $8 otherwise. The effects that answer these clicks last a second or two: the
# box is read many times a second, by a program that takes milliseconds, until the deadline. A
# button still swinging in on a busy machine does not take the click yet, so the click is repeated
# every 100 reads. Before the click the box is read until it is quiet: a fish of the stage may
# pass through it with a few pixels of the colour, and a busy machine draws the page's first
# frames late.
expect_effect() {
  local found=1 n x=$(($4 - $3 / 2)) y=$(($(wy "$5") - $3 / 2))
  for _ in $(seq 300); do
    n=$(box_count "$window_box" "$x" "$y" "$3" "$3" "$7")
    (( n >= 0 && n <= $6 / 4 )) && break
    sleep 0.02
  done
  (( n >= 0 && n <= $6 / 4 )) || { fail "$8: $n such pixels before the click"; return; }
  for read in $(seq 0 2999); do
    if (( read % 100 == 0 )); then
      click "$1" "$2"
      move 470 24
    fi
    n=$(box_count "$window_box" "$x" "$y" "$3" "$3" "$7")
    (( n > $6 )) && { found=0; break; }
    sleep 0.02
  done
  (( found == 0 )) || fail "$8"
}
# Bright pixels, and the pale cyan of the fireworks' ring of dots, which nothing else on the
# layered animation's stage has (its water is darker, its fish orange, white or deep blue).
bright='r > 0.6 || g > 0.6 || b > 0.6'
pale_cyan='b > 0.85 && g > 0.8 && r < 0.75'
orange='u.r > 0.8 && u.g > 0.3 && u.g < 0.75 && u.b < 0.4'

# Takes the page's picture once it is not black and differs from the picture before ($2).
page_shot() {
  local name=$1 before=$2
  for _ in $(seq 300); do
    if shot "$work/shots/$name.png" && above "$(brightest "$work/shots/$name.png")" 0.2 &&
      { [[ -z $before ]] || (( $(differing "$before" "$work/shots/$name.png") > 0 )); }; then
      return 0
    fi
    sleep 0.1
  done
  fail "page $name: its picture is black or the same as the page's before"
}

# The ear of tab $1 (0..12): seven in the lower row (logical y 545..571), the rest above, 112 apart.
ear_x() { local c=$1; (( c >= 7 )) && c=$((c - 7)); echo $((8 + c * 112 + 56)); }
ear_y() { (( $1 < 7 )) && echo 558 || echo 584; }
# Whether tab $1's ear is drawn in front: a pixel near its lower left corner, which the ear in
# front covers in its full colour (blue about 0.36) and one behind dimmer (0.24) or not at all.
is_front() {
  local x=$(($(ear_x "$1") - 50)) y=$((599 - $(ear_y "$1") + 7)) b
  shot "$work/ear.png" || return 1
  b=$(convert "$work/ear.png" -crop "1x1+$x+$y" -format "%[fx:u.b]" info: 2>/dev/null) || return 1
  above "$b" 0.3
}
wait_front() {
  for _ in $(seq 300); do is_front "$1" && return 0; sleep 0.1; done
  fail "tab $1 (${names[$1]}) did not come to the front"
}
# A click on the ear, the mouse off to the strip at the bottom (nothing there takes a hover), and
# a wait until the ear shows in front.
front() { click "$(ear_x "$1")" "$(ear_y "$1")"; move 470 24; wait_front "$1"; }
names=(pictures text inputs lists panels help motion periphery templates particles layered mesh movies)

# The Cyrillic letters typed on the inputs page get keys of their own before the game reads the
# keyboard: xdotool would otherwise lend each letter the same spare key in turn, and a game that
# reads its events a frame later finds that key already lent to the next letter.
xmodmap -e "keycode 247 = Cyrillic_ZHE" -e "keycode 248 = Cyrillic_u" -e "keycode 249 = Cyrillic_ka" ||
  fail "the Cyrillic keys could not be mapped"
(cd "$work/game" && exec "$game" 2>"$work/stderr.txt") &
pid=$!
find_game_window "$pid" || { fail "no game window appeared"; exit 1; }
focus_window "$wid" || true
wait_log 600 "Sample aquarium loaded" || fail "the start file did not run"
title_to_menu || fail "a click on the title did not open the menu"
menu_to_gallery_start || fail "the menu's Gallery button did not open the gallery's start screen"

# The start screen's first button (logical 610..790 x 470..514) opens the gallery once it shows.
opened=1
for _ in $(seq 60); do
  click 700 492
  wait_log 20 "Gallery: the gallery is open" && { opened=0; break; }
done
(( opened == 0 )) || { fail "the start screen's button did not open the gallery"; exit 1; }

# Pictures and buttons, in front at first: the framed button once the buttons have swung in.
pressed=1
for _ in $(seq 60); do
  click 130 242
  wait_log 10 "Gallery: the switchable button was pressed" && { pressed=0; break; }
done
(( pressed == 0 )) || fail "pictures: the framed button did not answer"
move 470 24
wait_front 0
page_shot pictures ""
before=$work/shots/pictures.png

# Every page by its ear, with its interaction.
for tab in $(seq 1 12); do
  front "$tab"
  page_shot "${names[$tab]}" "$before"
  before=$work/shots/${names[$tab]}.png
  case ${names[$tab]} in
    inputs)
      click 116 466   # the check box
      click 140 388   # the slider's bar, left of its knob
      click 210 305   # the name field
      xdotool key --delay 60 Cyrillic_ZHE Cyrillic_u Cyrillic_ka
      xdotool type --delay 60 " Nemo"
      xdotool key --clearmodifiers Return
      wait_log 300 "Gallery: the name field holds Жук Nemo" || fail "inputs: the typed name did not arrive"
      ;;
    lists)
      move 90 183
      xdotool click --repeat 2 --delay 80 1
      wait_log 300 "Gallery: Damselfish was chosen" || fail "lists: a double click did not choose a fish"
      # Down, Down, Up: Goby is active, one row below Damselfish, and the list has scrolled by a
      # row to keep it in its window, so the row under the mouse now holds Goby: a double click
      # there chooses it. The list has come to rest when its first row (window 56..246 x
      # 317..337) shows what its second (30 lower) showed before the keys.
      shot "$work/shots/lists-chosen.png"
      convert "$work/shots/lists-chosen.png" -crop 190x20+56+347 +repage "$work/second-row.png"
      xdotool key --clearmodifiers Down Down Up
      for _ in $(seq 100); do
        shot "$work/list-now.png" && convert "$work/list-now.png" -crop 190x20+56+317 +repage "$work/first-row.png" &&
          (( $(differing "$work/second-row.png" "$work/first-row.png") == 0 )) && break
        sleep 0.1
      done
      xdotool click --repeat 2 --delay 80 1
      wait_log 300 "Gallery: Goby was chosen" || fail "lists: the keys did not move the list on to Goby"
      move 560 160    # over the first card: a wheel step up moves the row on by a card
      xdotool click 4
      ;;
    panels)
      click 540 222   # "A dialog"
      wait_log 300 "Gallery: the dialog gallery dialog opens" || fail "panels: the dialog did not open"
      # Its "Close" button, once it has grown in; then the page behind takes presses again.
      closed=1
      for _ in $(seq 100); do
        click 400 238
        click 610 360   # the dark panel's button
        wait_log 5 "Gallery: the button on the dark panel was pressed" && { closed=0; break; }
      done
      (( closed == 0 )) || fail "panels: the dialog did not close by its own button"
      ;;
    help)
      shot "$work/shots/help-moving.png"
      move 130 492    # rest on "Describe a shrimp": its tooltip comes below right of the mouse
      shown=1
      for _ in $(seq 300); do
        shot "$work/shots/help-rest.png"
        (( $(differing "$work/shots/help-moving.png" "$work/shots/help-rest.png" 220x60+140+110) > 200 )) && { shown=0; break; }
        sleep 0.1
      done
      (( shown == 0 )) || fail "help: no tooltip after a rest on a button"
      ;;
    motion)
      click 110 502   # "Slide the panel in"
      wait_log 300 "Gallery: the panel has arrived in" || fail "motion: the panel did not arrive"
      move 92 282     # the starfish, carried
      xdotool mousedown 1
      move 142 302
      move 192 332
      xdotool mouseup 1
      # The starfish (64 x 64) now stands at (160, 300) to (224, 364), and its old place is empty.
      move 470 24
      carried=1
      for _ in $(seq 100); do
        shot "$work/shots/motion-dragged.png"
        (( $(count_pixels "$work/shots/motion-dragged.png" 48 192 332 "$orange") > 300 )) &&
          (( $(count_pixels "$work/shots/motion-dragged.png" 48 92 282 "$orange") == 0 )) && { carried=0; break; }
        sleep 0.1
      done
      (( carried == 0 )) || fail "motion: the starfish is not at the place it was dragged to"
      ;;
    periphery)
      click 130 302   # "Visit example.org"
      for _ in $(seq 300); do grep -qx "https://example.org/" "$work/xdg-open.args" 2>/dev/null && break; sleep 0.1; done
      grep -qx "https://example.org/" "$work/xdg-open.args" 2>/dev/null ||
        fail "periphery: xdg-open did not get https://example.org/ as one argument"
      ;;
    particles)
      # "Burst": its ring of sparks where the stage puts it, (150, 125) of the window at (250, 250).
      expect_effect 190 122 160 400 375 100 "$bright" "particles: no burst on the stage where it starts"
      ;;
    layered)
      # "Fireworks" over the lagoon, from the effect holder at (400, 375).
      expect_effect 400 182 160 400 375 15 "$pale_cyan" "layered: no fireworks over the lagoon where they start"
      ;;
  esac
done

# The glass pane freezes the pages and their tabs; its own switch still works.
click 98 24
wait_log 300 "Gallery: the glass pane is on" || fail "the glass pane did not go on"
click 286 24
wait_log 300 "Gallery: the glass pane is off" || fail "the glass pane did not go off"

# Every page with a function key, F1 the first: each builds the gallery anew with it in front.
# F10 is the window system's menu key, which never reaches a screen: the tenth page has none.
before=$work/shots/movies.png
for key in 1 2 3 4 5 6 7 8 9 11 12; do
  opens=$(count_log "Gallery: the gallery is open")
  xdotool key --clearmodifiers "F$key"
  wait_log 600 "Gallery: page $key to the front" || fail "F$key did not bring its page to the front"
  for _ in $(seq 600); do (( $(count_log "Gallery: the gallery is open") > opens )) && break; sleep 0.1; done
  wait_front $((key - 1))
  page_shot "F$key" "$before"
  before=$work/shots/F$key.png
done

# The films tab opens the cut-scenes: skipped once, then played to their end; each time they go
# back to the index, whose "All in tabs" (logical 310..490 x 10..54) leads back to the gallery.
cut_scenes() {
  local starts
  starts=$(count_log "Movies: the cut-scenes start")
  front 12
  # "Cut-scenes", once it has swung in (the gallery may have been built a moment ago).
  for _ in $(seq 60); do
    click 400 322
    for _ in $(seq 10); do (( $(count_log "Movies: the cut-scenes start") > starts )) && return 0; sleep 0.1; done
  done
  fail "films: the cut-scenes did not open"
  return 1
}
back_to_gallery() {
  local opens indexes=$1
  for _ in $(seq 600); do (( $(count_log "Gallery: the index is open") >= indexes )) && break; sleep 0.1; done
  opens=$(count_log "Gallery: the gallery is open")
  for _ in $(seq 60); do
    click 400 32
    for _ in $(seq 10); do (( $(count_log "Gallery: the gallery is open") > opens )) && return 0; sleep 0.1; done
  done
  fail "films: the index did not lead back to the gallery"
}
if cut_scenes; then
  skipped=1
  for _ in $(seq 100); do
    click 700 578   # "Skip", once it has swung in
    wait_log 5 "Movies: the cut-scenes are over" && { skipped=0; break; }
  done
  (( skipped == 0 )) || fail "films: the skip button did not end the cut-scenes"
  back_to_gallery 1
  if cut_scenes; then
    for _ in $(seq 1200); do (( $(count_log "Movies: the cut-scenes are over") >= 2 )) && break; sleep 0.1; done
    (( $(count_log "Movies: the cut-scenes are over") >= 2 )) || fail "films: the cut-scenes did not play to their end"
    back_to_gallery 2
  fi
fi

# The way back, one step at a time, to the menu: Escape leaves the gallery for its start screen,
# whose "Page by page" opens the index; a page opened from there goes back by Escape, the index by
# its "Back" button (logical 10..190 x 540..584), and the start screen by Escape to the menu.
# Each step waits for the line of the screen it leads to (a count above the one before it), and
# does its key or click again only after five seconds: done twice, it would go on a step further.
# $1 the line, $2 what to do until it comes, $3 what failed.
step_to() {
  local before
  before=$(count_log "$1")
  for _ in $(seq 12); do
    eval "$2"
    for _ in $(seq 50); do (( $(count_log "$1") > before )) && return 0; sleep 0.1; done
  done
  fail "$3"
  return 1
}
focus_window "$wid" || true
step_to "Gallery: the start screen is open" "xdotool key --clearmodifiers Escape" \
  "Escape on the gallery did not lead to its start screen" &&
  step_to "Gallery: the index is open" "click 700 422" "the start screen's \"Page by page\" did not open the index" &&
  step_to "Gallery: the core page is open" "click 700 492" "the index's \"The framework\" did not open its page" &&
  step_to "Gallery: the index is open" "xdotool key --clearmodifiers Escape" \
    "Escape on the framework's page did not lead back to the index" &&
  step_to "Gallery: the start screen is open" "click 100 562" "the index's \"Back\" did not lead to the start screen" &&
  step_to "Menu: open for" "xdotool key --clearmodifiers Escape" "Escape on the start screen did not lead to the menu"

xdotool key --clearmodifiers alt+F4
wait_end "$pid" 600 || fail "Alt+F4 did not end the game"
wait "$pid" 2>/dev/null; rc=$?
[[ $rc == 0 ]] || fail "the game ended with code $rc"
grep -q "Application shutdown!" "$log" 2>/dev/null || fail "log.htm lacks \"Application shutdown!\""
expect_no_log_errors
! grep -qE "AddressSanitizer|LeakSanitizer|runtime error:" "$work/stderr.txt" || fail "a sanitizer reported"
for line in "Gallery: the gallery is closed" "Gallery: the name field holds Жук Nemo" "Gallery: Damselfish was chosen" \
  "Gallery: the panel has arrived in" "Gallery: the dialog gallery dialog opens" "Gallery: page 12 to the front"; do
  grep -qF "$line" "$log" || fail "log.htm lacks \"$line\""
done

# The values the clicks changed, each away from its default: the check box (true by default)
# cleared in the global and the player's variables, the slider (0.6) at 30 of its 200 units, the
# card row (at 520) a card on, and the fish chosen last.
storage=$work/game/Storage.xml
# Every value stored under the name $1, one a line.
stored() { sed -n "s/.*<Variable name=\"$1\" type=\"[a-z]*\" value=\"\([^\"]*\)\".*/\1/p" "$storage" 2>/dev/null; }
[[ $(stored "gallery check" | tr '\n' ' ') == "false false " ]] ||
  fail "Storage.xml's \"gallery check\" is not false twice: '$(stored "gallery check" | tr '\n' ' ')'"
# A float is stored as its decimal form and its bits: "1.500000e-001/0x3E19999A".
volume=$(stored "gallery volume" | tail -n1)
awk -v v="${volume%%/*}" 'BEGIN { exit !(v != "" && v > 0.14 && v < 0.16) }' ||
  fail "Storage.xml's \"gallery volume\" is not 0.15: '$volume'"
[[ $(stored "gallery cards pos") == 440 ]] || fail "Storage.xml's \"gallery cards pos\" is not 440: '$(stored "gallery cards pos")'"
[[ $(stored "gallery fish chosen") == Goby ]] ||
  fail "Storage.xml's \"gallery fish chosen\" is not Goby: '$(stored "gallery fish chosen")'"
order=$(sed -n 's/.*<Variable name="gallery tab order" type="string" value="\([^"]*\)".*/\1/p' "$storage" | head -n1)
[[ $(echo "$order" | wc -w) == 13 ]] || fail "Storage.xml lacks the player's tab order of the thirteen pages: '$order'"

if (( failures > 0 )); then
  echo "--- log.htm"; sed 's/<[^>]*>//g' "$log" 2>/dev/null | tail -n 40
  echo "--- stderr"; tail -n 20 "$work/stderr.txt"
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
