#!/usr/bin/env bash
# The display freezes under the running game (its X server stopped where it stands, as a stalled
# remote display or a hung server does): the game's main thread waits in a call to it that never
# returns, and the close signals still end the game.
# 1. In the player's tank after a purchase (committed to the store) the server is stopped and a
#    termination sent: the game ends within its grace, as a termination ends a program, and says
#    what it waited on; the purchase is in the store, which is whole.
# 2. A second start, the server stopped again, a termination and a second later an interrupt
#    (the player's Ctrl+C again): the interrupt ends the game at once, without waiting for the
#    grace.
# 3. The server goes on: a third start (the lock was let go) opens its window, reads the store
#    with the purchase and ends cleanly.
# Usage: frozen_display_e2e.sh <game program> <run folder>   (run by with-xvfb.sh: XVFB_PID)
# Every step waits for something it can see (a log line, pixels, a file, the process's end) with
# a generous deadline, never for a fixed time.
set -u
game=$(realpath "$1")
source "$(dirname "$0")/player_tank.sh"
begin_run "$2"
begin_shopping
# The server goes on whatever happens, or with-xvfb.sh cannot end it.
trap 'kill -CONT "$XVFB_PID" 2>/dev/null; kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT

: >"$work/stderr.txt"
# A program a script starts in the background ignores interrupts (only a terminal's foreground
# gets Ctrl+C); the game is started as a terminal starts it, so an interrupt reaches it.
start_game() {
  rm -f "$log"
  (cd "$work/game" && exec env --default-signal=INT "$game" 2>>"$work/stderr.txt") &
  pid=$!
  find_game_window "$pid" || stop "$1: no game window appeared"
  focus_window "$wid" || true
}
# Waits (up to $2 tenths of a second) until the main thread of the process $1 has taken no
# processor time for a second: it waits in a call to the stopped server.
main_thread_waits() {
  local last="" used still=0
  for _ in $(seq "$2"); do
    used=$(awk '{ print $14 + $15 }' "/proc/$1/task/$1/stat" 2>/dev/null) || return 1
    if [[ $used == "$last" ]]; then
      still=$((still + 1))
      ((still >= 10)) && return 0
    else
      still=0 last=$used
    fi
    sleep 0.1
  done
  return 1
}
# Stops the server under the game and waits until the game waits on it.
freeze() {
  kill -STOP "$XVFB_PID"
  main_thread_waits "$pid" 600 || stop "$1: the game's main thread went on without its display"
}
grace_line="did not close within"

# --- 1. A termination while the display is frozen, after a purchase.
start_game "the first start"
open_tank || stop "the first start did not reach the tank"
buy_comfort Feed || stop "the shop did not buy the feeder"
for _ in $(seq 300); do grep -qF "$purchase" "$store" && break; sleep 0.1; done
grep -qF "$purchase" "$store" || stop "the purchase was not committed to the store"
freeze "the first start"
kill -TERM "$pid"
wait_game "the termination"
((status == 128 + 15)) || fail "the termination: the game ended with status $status, not as a termination ends it (143)"
grep -qF "$grace_line 5 s of SIGTERM (a call to its display does not return)" "$work/stderr.txt" ||
  fail "the termination: the game did not say why it ended: $(cat "$work/stderr.txt")"
grep -qF "$purchase" "$store" || fail "the store lost the purchase"
store_is_whole || fail "the store is not whole: $(tail -c 200 "$store")"
kill -CONT "$XVFB_PID"

# --- 2. A termination and a second later an interrupt: the player's Ctrl+C again ends it at once.
: >"$work/stderr.txt"
start_game "the second start"
wait_log 600 "Title: open" || stop "the second start did not reach its title"
freeze "the second start"
kill -TERM "$pid"
sleep 1
kill -INT "$pid"
wait_game "the second signal"
((status == 128 + 2)) || fail "the interrupt again: the game ended with status $status, not as an interrupt ends it (130)"
! grep -qF "$grace_line" "$work/stderr.txt" || fail "the interrupt again did not end the game at once"
kill -CONT "$XVFB_PID"

# --- 3. The display answers again: the next start plays and finds the purchase.
start_game "the third start"
wait_log 600 "Sample aquarium loaded" || stop "the third start did not run its start file"
title_to_menu || stop "the third start's title did not lead to the menu"
xdotool key --clearmodifiers alt+F4
wait_game "the third start"
((status == 0)) || fail "the third start ended with status $status"
grep -qF "$purchase" "$store" || fail "the third start lost the purchase"
grep -qF "Application shutdown!" "$log" || fail "the third start did not shut down"
expect_no_log_errors "the third start"
! grep -qE "Sanitizer|runtime error" "$work/stderr.txt" || fail "a sanitizer report"
finish_run
