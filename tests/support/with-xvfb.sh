#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (1024x768, 24 bits), then ends the server.
#   with-xvfb.sh command [args...]
# Unlike `xvfb-run -a`, the server takes a display number by which no other server of the machine
# can be reached: no lock file, no file socket and no abstract socket of that number. A server
# whose /tmp is not ours (another session's private one, a container's) shows only the abstract
# socket, which the X clients try first; Xvfb's own choice (-displayfd alone) looks at the lock
# file only. Runs started at the same moment never share one: the second server on a number
# ends at once, and the next number is tried. The server does not reset when its last client
# leaves (-noreset): a reset refuses the connections that the next test or the next start of the
# game makes meanwhile ("x11 not available"), more often the busier the machine is.
set -u
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh command [args...]" >&2; exit 2; }
dir=$(mktemp -d)
# A server the command stopped (SIGSTOP) takes the termination only once it goes on.
trap 'kill "${xvfb:-0}" 2>/dev/null; kill -CONT "${xvfb:-0}" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
display_free() {
  [[ ! -e /tmp/.X$1-lock && ! -e /tmp/.X11-unix/X$1 ]] && ! grep -q " @/tmp/.X11-unix/X$1\$" /proc/net/unix
}
mkfifo "$dir/display"
number=""
tries=0
for ((candidate = 0; candidate < 1000 && tries < 20; candidate++)); do
  display_free "$candidate" || continue
  tries=$((tries + 1))
  Xvfb ":$candidate" -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  xvfb=$!
  read -r -t 120 number <"$dir/display"
  [[ -n $number ]] && break
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
done
if [[ -z $number ]]; then
  echo "with-xvfb.sh: the X server did not start" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"
# The server's process, for a run that stops it under the game (a display that freezes).
export XVFB_PID=$xvfb
# A sanitized test program checks for leaks at its exit, as test.sh's runs do; the system libraries
# that drop a block for good are suppressed by library. A caller's own options stand, and a run of
# the whole game turns the check at its exit off (game_environment in tests/e2e/game_window.sh).
support=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$support/lsan.supp:print_suppressions=0}
"$@"
