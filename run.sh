#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game in the run folder <build>/game
# (the sample data of data/ plus the generated assets).
set -euo pipefail
cd "$(dirname "$0")"
tools/packages.sh run

build=build/release
tools/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DCD_TESTS=OFF

game="$build/src/app/corvala-dovra"
if [[ ! -x "$game" ]]; then
  echo "Built the libraries; the game program itself is not built yet, so there is nothing to start."
  exit 0
fi
# The build assembles the run folder: data/ plus the generated pictures, fonts and sounds.
game="$PWD/$game"
runner="$PWD/tools/run-game.sh"
cd "$build/game"
# On the display, or without one on a virtual X server that stays until the game has saved.
exec "$runner" "$game" "$@"
