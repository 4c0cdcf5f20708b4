# The tank screen and its shop panel ("New Shop" in screens/tank/Tank.xml) as an end-to-end run
# uses them (sourced, after game_window.sh): moves and clicks at logical points (window y = 599 -
# y), shots of the window ($work/shot.png) and the pixels in them, the ways into the player's tank
# and into the sample tank, and the purchases. The sourcing script gives $wid, $work, $log and rest
# (the point where the mouse rests while the checks look).

wy() { echo $((599 - $1)); }
move() { xdotool mousemove --window "$wid" "$1" "$(wy "$2")"; }
click() { move "$1" "$2"; xdotool click 1; }

shot() { import -window "$wid" "$work/shot.png" 2>/dev/null; }
# The pixels of the last shot, in the logical rectangle $1, $2 (lower left) to $3, $4, that meet
# the fx condition $5 (of u.r, u.g, u.b, 0..1): "count left bottom right top" (logical), or "0"
# when none does. Every second pixel of every second row is looked at (-fx is slow): the count
# and the box are those of the sample, scaled back.
find_pixels() {
  local w=$(($3 - $1)) h=$(($4 - $2)) out
  out=$(convert "$work/shot.png" -crop "${w}x${h}+$1+$((600 - $4))" +repage -sample 50% -fx "$5 ? 1 : 0" \
    -format "%[fx:int(mean * w * h + 0.5)] %@" info: 2>/dev/null) || { echo 0; return; }
  # %@ is the box of the lit pixels within the crop: WxH+X+Y, y down.
  awk -v x0="$1" -v top="$4" '{
    if ($1 == 0) { print 0; exit }
    split($2, a, /[x+]/)
    print 4 * $1, x0 + 2 * a[3], top - 2 * (a[4] + a[2]), x0 + 2 * (a[3] + a[1]), top - 2 * a[4]
  }' <<<"$out"
}
# How many pixels of the last shot in that rectangle meet the condition.
count_in() { local f; f=$(find_pixels "$@"); echo "${f%% *}"; }
# Shots until more than $6 pixels of the rectangle meet the condition (up to $7 tenths of a second).
wait_pixels() {
  for _ in $(seq "$7"); do
    shot && (( $(count_in "$1" "$2" "$3" "$4" "$5") > $6 )) && return 0
    sleep 0.1
  done
  return 1
}

# Clicks at the logical point $1, $2 until the log holds the text $3 once more (20 tries); 1 when it
# never did: a button that is still swinging in, or a frame a busy machine lost, takes no click.
click_until() {
  local before
  before=$(count_log "$3")
  for _ in $(seq 20); do
    click "$1" "$2"
    wait_count 30 "$3" $((before + 1)) && return 0
  done
  return 1
}

# Through the title and the menu's Play (logical 600..780 x 480..524) to the tank choice, whose book
# 1 (about 220, 300) opens the stored player's own tank 1: a player with money is in the game, and
# Play leads straight to the tank choice.
open_tank() {
  wait_log 600 "Sample aquarium loaded" || { fail "the start file did not run"; return 1; }
  title_to_menu || { fail "a click on the title did not open the menu"; return 1; }
  click_until 690 502 "Choose: the tank choice screen is open" || { fail "Play did not lead to the tank choice"; return 1; }
  click_until 220 300 "Tank: the tank is open" || { fail "book 1 did not open the tank"; return 1; }
}

# From the menu, its "The sample tank" (logical 600..780 x 170..214) opens the sample tank, which
# plays for a player of its own.
open_sample_tank() {
  local before
  before=$(count_log "Tank: the tank is open")
  click_until 690 192 "Tank: the sample tank plays for" || { fail "\"The sample tank\" did not open the tank"; return 1; }
  wait_count 300 "Tank: the tank is open" $((before + 1)) || { fail "the sample tank did not open"; return 1; }
}

# The shop panel. Where things lie, from Tank.xml and the panel's art
# (tools/assetgen/ShopPanelArt.cpp): the panel's mover "Shop mover" holds it at 250, 410 when it is
# in; its tabs (30 x 96 from 4, 14 of the panel) are three bands of 32 from the top: fish,
# decorations, comfort; its strip (from 40, 30) shows slots of 64 x 80, 67 apart, the first at 4.
shop_x=250 shop_y=410

# The tab of a category: 0 fish, 1 decorations, 2 comfort. The rectangle of its band (inside its
# rounded edge) and its middle.
shop_tab_box() { echo "$((shop_x + 9)) $((shop_y + 14 + 32 * (2 - $1) + 6)) $((shop_x + 29)) $((shop_y + 14 + 32 * (3 - $1) - 6))"; }
shop_tab_point() { echo "$((shop_x + 19)) $((shop_y + 14 + 32 * (2 - $1) + 16))"; }
# The middle of slot $1 (0 the first shown) of the strip.
shop_slot_point() { echo "$((shop_x + 40 + 4 + 67 * $1 + 32)) $((shop_y + 30 + 40))"; }

# The open tab's band is bright sand; the others are darker.
tab_open='u.r > 0.88 && u.g > 0.78 && u.b > 0.4 && u.b < 0.6'

# Shots until the panel stands in its place with the tab $1 open (up to $2 tenths of a second):
# the open band's colour fills its place only while the panel is in.
shop_shows_tab() {
  # shellcheck disable=SC2046
  wait_pixels $(shop_tab_box "$1") "$tab_open" 120 "$2"
}
# Waits until the panel is in (whichever tab is open).
shop_in() {
  local t
  for _ in $(seq "$1"); do
    shot || continue
    for t in 0 1 2; do
      # shellcheck disable=SC2046
      (($(count_in $(shop_tab_box "$t") "$tab_open") > 120)) && return 0
    done
    sleep 0.1
  done
  return 1
}
# Opens the tab $1 (0 fish, 1 decorations, 2 comfort) once the panel is in; 0 when it is open.
shop_open_tab() {
  shop_in 300 || return 1
  for _ in 1 2 3; do
    shop_shows_tab "$1" 1 && return 0
    # shellcheck disable=SC2046
    click $(shop_tab_point "$1")
    shop_shows_tab "$1" 50 && return 0
  done
  return 1
}

# The comfort items of tank 1's shop (data/shop/shop_1.xml) by their slot, and the decorations.
comfort_slot() {
  case $1 in
    Sunlight) echo 0 ;; Feed) echo 1 ;; Thermoregulator) echo 2 ;; *) return 1 ;;
  esac
}
decoration_slot() {
  case $1 in
    Fern) echo 0 ;; Coral) echo 1 ;; Anemone) echo 2 ;; *) return 1 ;;
  esac
}

# Buys the comfort item $1 of tank 1 ("Feed", "Sunlight", "Thermoregulator") by a click on its
# slot: the shop slides its panel away for a while ("Shop: the panel moves out", then "in",
# written by MoveShopPanels) while the tank shows the new equipment. A click that a busy frame
# lost is tried again (an item owned is never bought twice). Returns once the panel is back; 1
# when the purchase did not happen.
buy_comfort() {
  local slot out in bought=1
  slot=$(comfort_slot "$1") || return 1
  out=$(count_log "Shop: the panel moves out")
  in=$(count_log "Shop: the panel moves in")
  for _ in 1 2 3; do
    shop_open_tab 2 || return 1
    # shellcheck disable=SC2046
    move $(shop_slot_point "$slot")
    # shellcheck disable=SC2046
    click $(shop_slot_point "$slot")
    wait_count 150 "Shop: the panel moves out" $((out + 1)) && { bought=0; break; }
  done
  ((bought == 0)) || return 1
  # Away from the strip, so that the panel, back in, shows no description over the tank.
  move "${rest[@]}"
  wait_count 600 "Shop: the panel moves in" $((in + 1)) && shop_in 300
}

# Presses the decoration $1 in the strip and drags it out of the panel to the logical point $2, $3
# (in steps, so the panel sees the pointer leave it and hands the decoration to the tank), where
# the button stays down; drop_bought lets it go. 1 when the decorations tab could not be opened.
drag_bought() {
  local slot sx sy i
  slot=$(decoration_slot "$1") || return 1
  shop_open_tab 1 || return 1
  read -r sx sy <<<"$(shop_slot_point "$slot")"
  move "$sx" "$sy"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    move $((sx + ($2 - sx) * i / 8)) $((sy + ($3 - sy) * i / 8))
    sleep 0.05
  done
}
drop_bought() { xdotool mouseup 1; }

# The shop's sell dialog ("Shop modal dialog" at 230, 200; templates/shop/ShopDialogs.xml): its
# blue yes button (44 x 44) at 90, 8 and its red no button at 206, 8. Shots until both show (up
# to $1 tenths of a second).
sell_yes_point() { echo "$((230 + 90 + 22)) $((200 + 8 + 22))"; }
sell_dialog_shows() {
  for _ in $(seq "$1"); do
    shot && (($(count_in 326 214 358 246 'u.b > 0.65 && u.r < 0.35 && u.g > 0.45') > 300)) &&
      (($(count_in 442 214 474 246 'u.r > 0.6 && u.g < 0.3 && u.b < 0.3') > 300)) && return 0
    sleep 0.1
  done
  return 1
}
