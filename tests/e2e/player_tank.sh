# The player's own tank 1 with money for its shop, the game's end and the store's state after it,
# as the runs that buy and then end the game use them (sourced; it sources game_window.sh and
# tank_shop.sh). Such a run runs on with-xvfb.sh's server, whose process it may stop or end.
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"
source "$(dirname "${BASH_SOURCE[0]}")/tank_shop.sh"

# The first store's player "Player" with money for the shop and the tutorial behind it (a new
# player's first tank starts empty and leads through it), written to the run's store; nothing
# else staged, so the shutdown still has "New User" to turn false.
stage_shopper() {
  sed -e 's|^\(\s*\)<Player name="Player">|&\n\1\t<Variable name="Money" type="int" value="2000"/>\n\1\t<Variable name="inTutorial" type="bool" value="false"/>|' \
    "$work/game/StorageDefault.xml" >"$store"
  grep -qF '<Variable name="Money" type="int" value="2000"/>' "$store" || stop "the staged store lacks the money"
}

# After begin_run: the server's process, the staged store, where the mouse rests while the checks
# look, and what a purchase of tank 1's feeder leaves in the store.
begin_shopping() {
  [[ -n ${XVFB_PID:-} ]] || stop "with-xvfb.sh gave no XVFB_PID"
  stage_shopper
  rest=(400 592)
  purchase='<Variable name="1 Feed" type="int" value="1"/>'
}

# Waits for the game's end: sets status (the shell's, 128 + a signal's number).
wait_game() {
  wait_end "$pid" 600 || stop "$1: the game did not end"
  wait "$pid" 2>/dev/null
  status=$?
}

# The store on the disk is whole: one document, its end there.
store_is_whole() {
  (($(grep -c '<Storage>' "$store") == 1)) && [[ $(tail -n1 "$store") == '</Storage>' ]]
}
# The shutdown wrote the player's session into the store: a new player is one no more.
shutdown_saved() { grep -qF '<Variable name="New User" type="bool" value="false"/>' "$store"; }
