#!/usr/bin/env bash
# Runs a command on a virtual X server of its own (1024x768, 24 bits), then ends the server.
#   with-xvfb.sh command [args...]
# Unlike `xvfb-run -a`, the server picks a free display itself (-displayfd), so runs started at
# the same moment, by this suite or by a build beside it, never share one; and it does not reset
# when its last client leaves (-noreset): a reset refuses the connections that the next test or
# the next start of the game makes meanwhile ("x11 not available"), more often the busier the
# machine is.
set -u
[ $# -gt 0 ] || { echo "usage: with-xvfb.sh command [args...]" >&2; exit 2; }
dir=$(mktemp -d)
# A server the command stopped (SIGSTOP) takes the termination only once it goes on.
trap 'kill "${xvfb:-0}" 2>/dev/null; kill -CONT "${xvfb:-0}" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
number=""
read -r -t 120 number <"$dir/display"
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
