#!/usr/bin/env bash
# A round's money and count survive the game's end while the round's statistics show:
# 1. A dive of a staged player, whose gold rush runs out of time; as its statistics open the game
#    is killed (SIGKILL). The store on the disk holds the round: its money paid once, the level
#    counted once.
# 2. The next start dives again; as the statistics open the window is closed (Alt+F4). The store
#    holds both rounds, each once.
# 3. A third start, to the menu and closed: nothing is paid or counted again.
# The rounds' money is what the play log's row says ("M", the level's total with its bonuses).
# Usage: round_kill_e2e.sh <game program> <run folder> <window_box>   (run on a virtual X server)
# Every step waits for a log line, pixels or the process's end with a generous deadline.
set -u
game=$(realpath "$1")
window_box=$(realpath "$3")
source "$(dirname "$0")/game_window.sh"
begin_run "$2"

# Staged for speed, no screen of the way hidden: a player who has played before (past the
# tutorial and the levels' lessons, with money, no tip due), the play log on, and every level a
# gold rush at the reef of 5 s that the run lets run out (its hints pay a bonus all the same).
start_money=500
lessons=""
for id in goldrush timer hints hints2 hint2 watch badfishes items; do
  lessons+="<Variable name=\"Shown message [ispy_$id]\" type=\"bool\" value=\"true\"/>"
done
player="<Player name=\"Kim\"><Variable name=\"Current Tank\" type=\"string\" value=\"1\"/>
<Variable name=\"Money\" type=\"int\" value=\"$start_money\"/><Variable name=\"inTutorial\" type=\"bool\" value=\"false\"/>
<Variable name=\"first main menu enter\" type=\"bool\" value=\"false\"/><Variable name=\"LevelNumber\" type=\"int\" value=\"0\"/>
$lessons</Player><ActivePlayer name=\"Kim\"/></Storage>"
sed -e 's|<Globals>|<Globals><Variable name="betaLog" type="bool" value="true"/>|' -e '/<Player name=/,$d' \
  "$work/game/StorageDefault.xml" >"$store"
echo "$player" >>"$store"
sed -i -e '/<StagesList>/,/<\/StagesList>/c\	<StagesList>\n\t\t<Stage mode="goldrush" location="reef"/>\n\t\t<Stage mode="goldrush" location="reef"/>\n\t</StagesList>' \
  "$work/game/hiddenobject/locations.xml"
sed -i 's|name="TimeToLevelGoldRush" type="float" value="[0-9.]*"|name="TimeToLevelGoldRush" type="float" value="5"|' \
  "$work/game/constants.xml"
grep -q 'value="5"' <(grep TimeToLevelGoldRush "$work/game/constants.xml") || stop "the level time could not be staged"

: >"$work/stderr.txt"
start_game() {
  rm -f "$log"
  (cd "$work/game" && exec "$game" 2>>"$work/stderr.txt") &
  pid=$!
  find_game_window "$pid" || stop "$1: no game window appeared"
  focus_window "$wid" || true
  wait_log 600 "Sample aquarium loaded" || stop "$1: the start file did not run"
  title_to_menu || stop "$1: the title did not lead to the menu"
}
# A click at the logical point $1, $2 (y up) until the log holds $3 once more than before.
press_until() {
  local before
  before=$(count_log "$3")
  for _ in $(seq 30); do
    xdotool mousemove --window "$wid" "$1" $((599 - $2)) click 1
    wait_count 30 "$3" $((before + 1)) && return 0
  done
  return 1
}
# Whether the field has dimmed under the statistics' dialog: its water (green 0.46) below 0.3 in
# the window's box 10, 140 (20 x 20 pixels, logical 10..30 x 440..460).
statistics_show() { (( $(box_count "$window_box" 10 140 20 20 'g < 0.3') > 300 )); }
# From the menu through Play, book 1 and the shop panel's dive into the level, whose welcome panel
# is closed; back when the level's statistics show.
play_round() {
  press_until 690 502 "Choose: the tank choice screen is open" || stop "$1: Play did not lead to the tank choice"
  press_until 220 300 "Tank: the tank is open" || stop "$1: book 1 did not open the tank"
  press_until 668 454 "Game: the level starts" || stop "$1: the shop panel's dive did not start a level"
  press_until 300 300 "Level: the welcome panel closes" || stop "$1: the welcome panel did not close"
  for _ in $(seq 1200); do statistics_show && return 0; sleep 0.1; done
  stop "$1: the level's statistics did not show"
}
# The value of the player's variable $1 in the store on the disk.
stored() { sed -n "s/.*<Variable name=\"$1\" type=\"[a-z]*\" value=\"\([^\"]*\)\".*/\1/p" "$store" | head -n1; }
# The play log's rows' totals ("M"), one a line.
totals() {
  iconv -f CP1251 -t UTF-8 "$work/game/Kim.csv" 2>/dev/null |
    awk -F';' 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "M") c = i; next } { print $c }'
}
# The store holds the rounds of the play log, each paid and counted once.
expect_rounds() {
  local rows money
  rows=$(totals | wc -l)
  money=$(totals | awk -v sum="$start_money" '{ sum += $1 } END { print sum }')
  (( rows == $2 )) || fail "$1: the play log holds $rows rows, not $2"
  [[ $(stored Money) == "$money" ]] || fail "$1: \"Money\" is $(stored Money), not $money"
  [[ $(stored LevelNumber) == "$2" ]] || fail "$1: \"LevelNumber\" is $(stored LevelNumber), not $2"
  [[ $(stored "Levels lost") == "$2" ]] || fail "$1: \"Levels lost\" is $(stored "Levels lost"), not $2"
}

# --- 1. Killed while the statistics show.
start_game "the first start"
play_round "the first start"
kill -KILL "$pid"
wait_end "$pid" 600 || stop "the killed game did not end"
(( $(totals | head -n1) > 0 )) || fail "the first round paid nothing (its hints' bonus at least)"
expect_rounds "after the kill" 1

# --- 2. The next start: the window closed while the statistics show.
start_game "the second start"
play_round "the second start"
xdotool key --clearmodifiers alt+F4
wait_end "$pid" 600 || stop "Alt+F4 did not end the game"
expect_rounds "after the window was closed" 2
grep -qF "Application shutdown!" "$log" || fail "the second start did not shut down"

# --- 3. A start to the menu: the rounds are not paid again.
start_game "the third start"
xdotool key --clearmodifiers alt+F4
wait_end "$pid" 600 || stop "Alt+F4 did not end the third start"
expect_rounds "after the third start" 2
expect_no_log_errors
! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "a sanitizer report"
finish_run
