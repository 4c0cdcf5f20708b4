# Shared by the end-to-end runs (sourced): the run's failures, the game's log, waiting for the
# game's process and its window. Every
# wait has a generous deadline, never a fixed time: a sanitized build on a busy machine may take
# seconds to open its window.

# The run's failures: a run counts them and ends with "N passed, M failed".
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A step that cannot go on ends the run with the end of the game's log and of its error output
# ($work/stderr.txt): what follows would only fail for the same reason.
stop() {
  fail "$*"
  finish_run
}
# The run's end: "1 passed, 0 failed" (and the note $1, when given), or, after any failure, the end
# of the game's log and of its error output and the count of failures (status 1).
finish_run() {
  if (( failures > 0 )); then
    echo "--- log.htm"; sed 's/<[^>]*>//g' "$log" 2>/dev/null | grep -v '^\s*$' | tail -n 40
    echo "--- stderr"; tail -n 40 "$work/stderr.txt"
    echo "0 passed, $failures failed"
    exit 1
  fi
  echo "1 passed, 0 failed${1:+ $1}"
}

# The game's log ($log, set by the run): waits up to $1 tenths of a second for it to hold the
# text $2; how often it holds the text $1; waits up to $1 tenths for $3 times the text $2.
wait_log() {
  for _ in $(seq "$1"); do grep -qF "$2" "$log" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# The game writes one entry a line, so a count of lines is a count of entries; one process a poll
# counts (a pipe of two doubles the processes a wait starts, which a busy 2-core machine feels).
count_log() {
  local n
  n=$(grep -cF -- "$1" "$log" 2>/dev/null)
  echo "${n:-0}"
}
wait_count() {
  for _ in $(seq "$1"); do (( $(count_log "$2") >= $3 )) && return 0; sleep 0.1; done
  return 1
}
# Fails when the game's log holds error lines, naming the first three; $1, when given, says when.
expect_no_log_errors() {
  local errors
  errors=$(sed 's/<[^>]*>//g' "$log" 2>/dev/null | grep 'ERROR : ')
  [[ -z $errors ]] || fail "${1:+$1: }log.htm holds error lines: $(head -n3 <<<"$errors" | tr '\n' ' ')"
}
# 0 when the number $1 is above $2 (decimals too).
above() { awk -v m="$1" -v t="$2" 'BEGIN { exit !(m > t) }'; }

# Gives the game a home of its own below the run's work folder $1 (settings, saves, the session's
# runtime folder), so that a run never reads or writes the user's.
private_home() {
  export HOME=$1/home XDG_RUNTIME_DIR=$1/runtime XDG_CONFIG_HOME=$1/home/config
  export XDG_DATA_HOME=$1/home/data XDG_DOCUMENTS_DIR=$1/home/Documents
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_DOCUMENTS_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

# The game's side of every run under the virtual X server, the one environment every end-to-end
# script takes (none sets its own): X11 video, OpenAL's output $1 (null when not given; a script
# that hears what the game plays names its own), test mode, and the sanitizers' options unless the
# caller set its own, but for the leak check at the game's exit, which is off: the tests of the
# layers look for leaks, while here the X11 game holds the GL driver's and the sound's threads,
# which LeakSanitizer's tracer, on a machine whose cores are all busy, now and then fails to stop
# ("Tracer caught signal 11") and aborts a run that went well.
game_environment() {
  export SDL_VIDEODRIVER=x11 ALSOFT_DRIVERS=${1:-null} CD_TEST=1
  export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}:detect_leaks=0
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # A picture tool reads a crop of a few hundred pixels: its threads cost more to start than they
  # save, and on a machine whose cores the other tests hold they spin for a turn.
  export MAGICK_THREAD_LIMIT=1
}

# A run's own work folder ($work, gone with the run, and the game's process $pid with it), the
# game's environment and home, and a fresh copy of the run folder $1 in it (fresh_run_folder).
begin_run() {
  work=$(mktemp -d)
  trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$work"' EXIT
  game_environment
  private_home "$work"
  fresh_run_folder "$1"
}

# A copy of the run folder $1 at $work/game without its store and log (the game starts as on a
# fresh install); sets log and store to where the game writes them.
fresh_run_folder() {
  cp -r "$1" "$work/game"
  rm -f "$work/game/Storage.xml" "$work/game/log.htm"
  log=$work/game/log.htm
  store=$work/game/Storage.xml
}

# Waits up to $2 tenths of a second for the process $1 to end; 0 when it did.
wait_end() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

# Gives the window $1 the keyboard's focus and waits until it has it, for 20 seconds at most:
# xdotool's own wait has no end, and a window that never takes the focus (no window manager, a
# window the game is replacing) would hold the run until the suite's time limit.
focus_window() { timeout 20 xdotool windowfocus --sync "$1" 2>/dev/null; }

# Sets wid to the visible window of the game's process $1 (up to a minute); 1 when none appeared.
find_game_window() {
  wid=""
  for _ in $(seq 600); do
    wid=$(xdotool search --onlyvisible --pid "$1" --name "Corvala Dovra" 2>/dev/null | head -n1)
    [[ -n $wid ]] && return 0
    sleep 0.1
  done
  return 1
}

# The way from the start to the gallery's start screen, through the real window (window y =
# 599 - logical y), with the sourcing script's wait_log: the title leads to the menu on a click
# (or by itself after a few seconds); the menu's Gallery button (logical 600..780 x 232..276)
# opens the gallery's start screen once the buttons have swung in. 0 when the screen is reached.
title_to_menu() {
  wait_log 600 "Title: open" || return 1
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 400 300 click 1
    wait_log 10 "Menu: open for" && return 0
  done
  return 1
}
menu_to_gallery_start() {
  for _ in $(seq 60); do
    xdotool mousemove --window "$wid" 690 345 click 1
    wait_log 10 "Menu: closed" && return 0
  done
  return 1
}

# The largest red, green and blue, the largest of any channel, and the mean green and blue (0..1)
# of the window box $2, $3 (window pixels, its top left), $4 x $5, read with the window_box
# program $1; zeros when the box could not be read.
box_stats() {
  "$1" "$wid" "$2" "$3" "$4" "$5" 2>/dev/null | awk '
    /^# window_box/ { seen = 1; next }
    {
      v = $2; gsub(/[()]/, "", v); split(v, c, ",")
      r = c[1] / 255; g = c[2] / 255; b = c[3] / 255; n++
      if (r > mr) mr = r
      if (g > mg) mg = g
      if (b > mb) mb = b
      sg += g; sb += b
    }
    END {
      if (!seen || n == 0) { print "0 0 0 0 0 0"; exit }
      m = mr; if (mg > m) m = mg; if (mb > m) m = mb
      printf "%.4f %.4f %.4f %.4f %.4f %.4f\n", mr, mg, mb, m, sg / n, sb / n
    }'
}

# How many pixels of the window box $2, $3 (window pixels, its top left), $4 x $5 meet the awk
# condition $6 on r, g and b (0..1), read with the window_box program $1 in a few milliseconds:
# starting a picture tool takes most of a second on a busy machine, longer than some effects last.
# Prints -1 when the box could not be read.
box_count() {
  "$1" "$wid" "$2" "$3" "$4" "$5" 2>/dev/null | awk '
    /^# window_box/ { seen = 1; next }
    {
      v = $2; gsub(/[()]/, "", v); split(v, c, ","); r = c[1] / 255; g = c[2] / 255; b = c[3] / 255
      if ('"$6"') n++
    }
    END { print seen ? n + 0 : -1 }'
}
