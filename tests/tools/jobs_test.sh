#!/usr/bin/env bash
# tools/build.sh and ./test.sh run with as many jobs as JOBS says, and with every core without
# it; a JOBS that is no positive number is refused before anything starts. cmake, ctest and
# dpkg-query are stand-ins that only write down how they were called, so nothing is built.
#   jobs_test.sh <source folder>
set -u
source_folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$work/bin"
for tool in cmake ctest; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
done
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

# Runs the command ($2...) with JOBS=$1 ("-": unset); the calls it made end up in $work/calls.
run() {
  local jobs=$1
  shift
  rm -f "$work/calls"
  if [[ $jobs == - ]]; then
    (cd "$source_folder" && env -u JOBS "$@") > "$work/output" 2>&1
  else
    (cd "$source_folder" && JOBS=$jobs "$@") > "$work/output" 2>&1
  fi
}
called() { grep -q -- "$1" "$work/calls" 2>/dev/null; }

run 3 tools/build.sh "$work/build"
called "cmake --build $work/build --parallel 3" || fail "build.sh with JOBS=3: $(cat "$work/calls" 2>/dev/null)"
run - tools/build.sh "$work/build"
called "cmake --build $work/build --parallel $(nproc)" || fail "build.sh without JOBS: $(cat "$work/calls" 2>/dev/null)"
run 2 ./test.sh
called "cmake --build build/test --parallel 2" ||
  fail "test.sh with JOBS=2 builds with: $(cat "$work/calls" 2>/dev/null)"
called "ctest .*--parallel 2 " || fail "test.sh with JOBS=2 tests with: $(cat "$work/calls" 2>/dev/null)"
for bad in 0 abc "2 3" -1; do
  run "$bad" tools/build.sh "$work/build" && fail "build.sh took JOBS=\"$bad\""
  grep -q "JOBS must be a positive whole number" "$work/output" || fail "JOBS=\"$bad\" was not explained"
  [[ ! -e $work/calls ]] || fail "build.sh with JOBS=\"$bad\" started: $(cat "$work/calls")"
done

if (( failures > 0 )); then
  echo "0 passed, $failures failed"
  exit 1
fi
echo "1 passed, 0 failed"
