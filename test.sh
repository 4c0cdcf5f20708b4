#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer + UndefinedBehaviorSanitizer and runs every test,
# with every core or JOBS of them (JOBS=2 ./test.sh).
set -euo pipefail
cd "$(dirname "$0")"
source tools/jobs.sh
tools/packages.sh test

build=build/test
tools/build.sh "$build" -DCMAKE_BUILD_TYPE=Debug -DCD_SANITIZE=ON -DCD_TESTS=ON
# Tests run headless: SDL draws offscreen, OpenAL mixes into its null driver, nothing shows a box.
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null CD_TEST=1
# Leak detection stays on: a block of ours lost at exit fails its test. The few system libraries
# that drop a block for good are suppressed by library in tests/support/lsan.supp.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
