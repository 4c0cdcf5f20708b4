#!/usr/bin/env bash
# The end of a desktop session reaches a game whose display still answers, and it saves:
# 1. Close signals that come together (a session's end sends a termination and at once a
#    hang-up, a closed terminal two hang-ups), at the menu and in the player's tank after a
#    purchase: the game ends with status 0 after its shutdown, which wrote the session ("New User"
#    false) and kept the purchase, in a whole store.
# 2. A logout (the X server ends) with the game's standard error on a pipe whose reader has gone
#    (a launcher, or a `| tee` that ended first): the line that says the display broke fails to
#    be written, and the game still ends with status 0 after its save.
# Usage: close_signals_e2e.sh <game program> <run folder>   (run by with-xvfb.sh: XVFB_PID)
# Every step waits for something it can see (a log line, pixels, a file, the process's end) with
# a generous deadline, never for a fixed time.
set -u
game=$(realpath "$1")
source "$(dirname "$0")/player_tank.sh"
begin_run "$2"
begin_shopping
cp "$store" "$work/staged.xml"

: >"$work/stderr.txt"
# Starts the game on the staged store, as a terminal starts it (an interrupt reaches it), with
# its standard error to the run's file or to the open file descriptor $2; on to the menu.
start_game() {
  cp "$work/staged.xml" "$store"
  rm -f "$log"
  if [[ -n ${2:-} ]]; then
    (cd "$work/game" && exec env --default-signal=INT "$game" 2>&"$2") &
  else
    (cd "$work/game" && exec env --default-signal=INT "$game" 2>>"$work/stderr.txt") &
  fi
  pid=$!
  find_game_window "$pid" || stop "$1: no game window appeared"
  focus_window "$wid" || true
  wait_log 600 "Sample aquarium loaded" || stop "$1: the start file did not run"
  title_to_menu || stop "$1: the title did not lead to the menu"
}
# The game ended as its close ends it, with the shutdown's save.
expect_saved_close() {
  ((status == 0)) || fail "$1: the game ended with status $status, not 0"
  grep -qF "Application shutdown!" "$log" || fail "$1: the shutdown did not run"
  store_is_whole || fail "$1: the store is not whole: $(tail -c 200 "$store")"
  shutdown_saved || fail "$1: the store lacks what the shutdown writes (\"New User\" is not false)"
  expect_no_log_errors "$1"
}

# --- 1. Two close signals, together or 20 ms apart, with the display answering.
pairs=(
  # first | second | seconds between
  "TERM|HUP|0"
  "HUP|TERM|0"
  "HUP|HUP|0.02"
  "TERM|TERM|0.02"
)
for place in menu tank; do
  for pair in "${pairs[@]}"; do
    IFS='|' read -r first second gap <<<"$pair"
    what="SIG$first, SIG$second ($gap s) at the $place"
    start_game "$what"
    if [[ $place == tank ]]; then
      open_tank || stop "$what: the tank did not open"
      buy_comfort Feed || stop "$what: the shop did not buy the feeder"
      for _ in $(seq 300); do grep -qF "$purchase" "$store" && break; sleep 0.1; done
      grep -qF "$purchase" "$store" || stop "$what: the purchase was not committed to the store"
    fi
    kill -s "$first" "$pid"
    [[ $gap == 0 ]] || sleep "$gap"
    kill -s "$second" "$pid"
    wait_game "$what"
    expect_saved_close "$what"
    [[ $place == menu ]] || grep -qF "$purchase" "$store" || fail "$what: the store lost the purchase"
  done
done
! grep -qF "did not close within" "$work/stderr.txt" || fail "a close was taken for a frozen display"

# --- 2. A logout with standard error on a pipe whose reader has gone: the run's X server ends.
what="the logout"
# A pipe with no reader: opened both ways, its writing end taken, then the reading one let go.
mkfifo "$work/gone"
exec {both}<>"$work/gone"
exec {pipe}>"$work/gone"
exec {both}>&-
start_game "$what" "$pipe"
exec {pipe}>&-
kill -TERM "$XVFB_PID"
wait_game "$what"
expect_saved_close "$what"
! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "a sanitizer report"
finish_run
