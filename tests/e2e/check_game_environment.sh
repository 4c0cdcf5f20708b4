#!/usr/bin/env bash
# Every end-to-end script runs the game in the one environment game_window.sh gives it
# (game_environment, which begin_run takes too): none sets the video or sound driver, test mode or
# the sanitizers' options itself, so none runs the game with the leak check at its exit that the
# layers' tests keep and that aborts a whole-game run on a busy machine.
#   check_game_environment.sh [folder of the scripts]
set -u
folder=${1:-$(dirname "$0")}
status=0
for script in "$folder"/*_e2e.sh; do
  name=$(basename "$script")
  grep -qE '^\s*(game_environment|begin_run)\b' "$script" ||
    { echo "$name takes neither game_environment nor begin_run"; status=1; }
  own=$(grep -nE '\b(SDL_VIDEODRIVER|ALSOFT_DRIVERS|CD_TEST|ASAN_OPTIONS|LSAN_OPTIONS|UBSAN_OPTIONS)=' "$script")
  [[ -z $own ]] || { echo "$name sets its own game environment: $own"; status=1; }
done
exit "$status"
