# The player's own tank 1 with money for its shop, as the runs that buy and then end the game use
# it (sourced, after game_window.sh and tank_shop.sh).

# The first store's player "Player" with money for the shop and the tutorial behind it (a new
# player's first tank starts empty and leads through it), written to the run's store; nothing
# else staged, so the shutdown still has "New User" to turn false.
stage_shopper() {
  sed -e 's|^\(\s*\)<Player name="Player">|&\n\1\t<Variable name="Money" type="int" value="2000"/>\n\1\t<Variable name="inTutorial" type="bool" value="false"/>|' \
    "$work/game/StorageDefault.xml" >"$store"
  grep -qF '<Variable name="Money" type="int" value="2000"/>' "$store" || stop "the staged store lacks the money"
}

# From the menu through Play (logical 600..780 x 480..524) to the tank choice and its book 1
# (at 220, 300) into the tank. A click that a busy frame lost is made again.
open_player_tank() {
  local step x y text before done
  for step in "690 502 Choose: the tank choice screen is open" "220 300 Tank: the tank is open"; do
    read -r x y text <<<"$step"
    done=1
    before=$(count_log "$text")
    for _ in $(seq 20); do
      click "$x" "$y"
      wait_count 30 "$text" $((before + 1)) && { done=0; break; }
    done
    ((done == 0)) || { fail "the way to the tank stopped before \"$text\""; return 1; }
  done
}

# The store on the disk is whole: one document, its end there.
store_is_whole() {
  (($(grep -c '<Storage>' "$store") == 1)) && [[ $(tail -n1 "$store") == '</Storage>' ]]
}
# The shutdown wrote the player's session into the store: a new player is one no more.
shutdown_saved() { grep -qF '<Variable name="New User" type="bool" value="false"/>' "$store"; }
