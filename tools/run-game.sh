#!/usr/bin/env bash
# Starts the game program in the current folder (the run folder):
#   tools/run-game.sh <game program> [arguments...]
# With a display the game simply runs on it. Without one it runs on a virtual X server of its
# own, which must outlive the game: the server gets a session of its own, so Ctrl+C in the
# terminal reaches only this script and the game; an interrupt, a termination or a hang-up of this
# script reaches the game as a request to close; the game saves and ends; only then does the
# server go. (xvfb-run lets the interrupt end its server at once, and the game loses the session
# with its X connection.)
set -u
[[ $# -gt 0 ]] || { echo "usage: run-game.sh <game program> [arguments...]" >&2; exit 2; }
game=$1
shift
[[ -n ${DISPLAY:-} ]] && exec "$game" "$@"

dir=$(mktemp -d)
xvfb=""
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
# -displayfd: the server picks a free display itself; -noreset: it stays up between clients.
setsid Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
number=""
read -r -t 120 number <"$dir/display"
if [[ -z $number ]]; then
  echo "run-game.sh: the virtual X server did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
# Nobody sees this display: the game writes what it would show in a message box to standard
# error instead of waiting for a click on a box that nobody can give.
export CD_VIRTUAL_DISPLAY=1

# In the background the game ignores the terminal's interrupt (as every background job of a
# script does); this script takes it and asks the game to close, which it does with its save.
"$game" "$@" &
game_pid=$!
trap 'kill -TERM "$game_pid" 2>/dev/null' INT TERM HUP
# A signal cuts a wait short: wait again until the game has really ended.
while :; do
  wait "$game_pid"
  rc=$?
  kill -0 "$game_pid" 2>/dev/null || break
done
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
xvfb=""
exit "$rc"
