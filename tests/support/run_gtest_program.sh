#!/usr/bin/env bash
# Runs one GoogleTest program as one CTest case: every case in one process, in a new random order
# each run (GoogleTest prints the seed), so a case that leans on what an earlier one left behind,
# or trips over it, fails here. Starting the program (and its sanitizers) once instead of once a
# case is what keeps the suite within budget on a small machine.
#
# Only when that run fails is each case run again alone, so the report tells a case that fails by
# itself from one that fails only beside the others (and names the cases a crash hid).
#   run_gtest_program.sh <program> [gtest options...]
# A long program runs as several CTest cases, shards that GoogleTest picks by
# GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX; a rerun then takes only the shard's own cases.
#
# LeakSanitizer's check at the program's exit stops every thread with a tracer of its own; on a
# machine whose cores are all busy that tracer now and then crashes ("Tracer caught signal 11",
# "LeakSanitizer has encountered a fatal error") while a system library's threads wind down,
# after every case has passed and without a leak found. Such a run, and only such a run, is made
# once more, and its second run decides; a leak the check reports fails the program at once.
set -uo pipefail
program=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Every case passed and the leak check's tracer failed, with no leak reported: the output $1 shows
# a fault of the sanitizer's runtime, not of the program.
runtime_failed_after_passing() {
  grep -q '^\[  PASSED  \]' "$1" && ! grep -q '^\[  FAILED  \]' "$1" &&
    grep -q 'LeakSanitizer has encountered a fatal error' "$1" &&
    ! grep -q 'LeakSanitizer: detected memory leaks' "$1"
}

"$program" --gtest_shuffle "$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
[[ $status -eq 0 ]] && exit 0
if runtime_failed_after_passing "$output"; then
  echo
  echo "=== $(basename "$program"): every case passed, then LeakSanitizer's own tracer failed at the exit" \
    "(exit $status, no leak reported); the program runs once more:"
  "$program" --gtest_shuffle "$@"
  status=$?
  [[ $status -eq 0 ]] && exit 0
fi

echo
echo "=== $(basename "$program") failed (exit $status); each case again, alone:"
# --gtest_list_tests prints "Suite." lines and indented "  Case" lines; parameterised ones carry a
# "  # GetParam() = ..." comment after the name.
# GoogleTest gives the n-th runnable case of that list to shard n modulo the shard count (a
# DISABLED_ case is listed but neither counted nor run).
mapfile -t cases < <("$program" --gtest_list_tests "$@" | awk -v shards="${GTEST_TOTAL_SHARDS:-1}" \
  -v shard="${GTEST_SHARD_INDEX:-0}" '
  /^[^ ]/ { suite = $1; next }
  /^  /   { name = suite $1; if (name ~ /(^|\.)DISABLED_/) next
            if (n++ % shards == shard) print name }')
unset GTEST_TOTAL_SHARDS GTEST_SHARD_INDEX
alone_failed=()
for name in "${cases[@]}"; do
  if ! output=$("$program" "$@" --gtest_filter="$name" 2>&1); then
    alone_failed+=("$name")
    echo "--- $name fails alone:"
    echo "$output" | tail -n 60
  fi
done
if [[ ${#alone_failed[@]} -eq 0 ]]; then
  echo "=== every case passes alone: the failure comes from the order or from what one case leaves to the next (rerun with the seed above)."
else
  echo "=== ${#alone_failed[@]} of ${#cases[@]} cases fail alone: ${alone_failed[*]}"
fi
exit "$status"
