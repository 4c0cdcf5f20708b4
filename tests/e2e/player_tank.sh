# The player's own tank 1 with money for its shop, and the store's state after the game ended, as
# the runs that buy and then end the game use them (sourced, after game_window.sh).

# The first store's player "Player" with money for the shop and the tutorial behind it (a new
# player's first tank starts empty and leads through it), written to the run's store; nothing
# else staged, so the shutdown still has "New User" to turn false.
stage_shopper() {
  sed -e 's|^\(\s*\)<Player name="Player">|&\n\1\t<Variable name="Money" type="int" value="2000"/>\n\1\t<Variable name="inTutorial" type="bool" value="false"/>|' \
    "$work/game/StorageDefault.xml" >"$store"
  grep -qF '<Variable name="Money" type="int" value="2000"/>' "$store" || stop "the staged store lacks the money"
}

# The store on the disk is whole: one document, its end there.
store_is_whole() {
  (($(grep -c '<Storage>' "$store") == 1)) && [[ $(tail -n1 "$store") == '</Storage>' ]]
}
# The shutdown wrote the player's session into the store: a new player is one no more.
shutdown_saved() { grep -qF '<Variable name="New User" type="bool" value="false"/>' "$store"; }
