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
# The sanitizers' options: leak detection on, a few system libraries' own leaks suppressed.
source tests/support/sanitizer_options.sh
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 600
