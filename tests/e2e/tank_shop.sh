# The sample tank's shop as an end-to-end run buys through it (sourced). Today the shop is the
# tank screen's strip on the left ("Shop mover" in screens/tank/Tank.xml, two columns of buttons
# 112 x 30 from the logical point 4, 230); when the real shop stands, only these functions change.
# The sourcing script gives: click X Y (logical coordinates, window y = 599 - y), count_log TEXT
# and wait_count TENTHS TEXT COUNT (the log holds TEXT at least COUNT times).

# The logical centre of the strip's button for a buy: a plant, a fish kind ("Goldfish +",
# "Goldfish -") or a comfort item by its store name.
shop_button() {
  case $1 in
    Fern) echo "60 517" ;;
    Coral) echo "176 517" ;;
    "Goldfish +") echo "60 483" ;;
    "Goldfish -") echo "176 483" ;;
    "Angelfish +") echo "60 449" ;;
    "Angelfish -") echo "176 449" ;;
    "Neon +") echo "60 415" ;;
    "Neon -") echo "176 415" ;;
    "Guppy +") echo "60 381" ;;
    "Guppy -") echo "176 381" ;;
    Sunlight) echo "60 347" ;;
    Feed) echo "176 347" ;;
    Thermoregulator) echo "60 313" ;;
    Compressor1) echo "176 313" ;;
    Compressor2) echo "60 279" ;;
    AquaFilter) echo "176 279" ;;
    Medic) echo "60 245" ;;
    *) return 1 ;;
  esac
}

# Presses the button $1 until the log holds the line $2 once more than before: the strip may still
# be sliding back in after a drag, when a click misses it. A press is tried again only after a
# long wait, so a slow frame does not buy twice.
shop_press() {
  local point before
  point=$(shop_button "$1") || return 1
  before=$(count_log "$2")
  for _ in 1 2 3; do
    # shellcheck disable=SC2086
    click $point
    wait_count 150 "$2" $((before + 1)) && return 0
  done
  return 1
}

# A plant bought hangs at the mouse until a click puts it down.
buy_plant() { shop_press "$1" "Tank: buys a $1"; }
buy_fish() { shop_press "$1 +" "Tank: buys a $1"; }
sell_fish() { shop_press "$1 -" "Tank: sells a $1"; }
# A comfort item of the current tank ($tank, 1 when unset) by its store name ("Feed", "Sunlight",
# "AquaFilter", ...).
buy_comfort() { shop_press "$1" "Tank: buys ${tank:-1} $1"; }
