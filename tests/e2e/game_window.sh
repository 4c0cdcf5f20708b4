# Shared by the end-to-end runs (sourced): waiting for the game's process and its window. Every
# wait has a generous deadline, never a fixed time: a sanitized build on a busy machine may take
# seconds to open its window.

# Waits up to $2 tenths of a second for the process $1 to end; 0 when it did.
wait_end() {
  for _ in $(seq "$2"); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  return 1
}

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
