#!/usr/bin/env bash
# Configures (Ninja) and builds one build folder with every core (or JOBS of them), through ccache
# when it is there.
#   [JOBS=n] tools/build.sh <build folder> [cmake options...]
set -euo pipefail
source "$(dirname "$0")/jobs.sh"
build=$1
shift
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja "${launcher[@]}" "$@"
cmake --build "$build" --parallel "$jobs"
