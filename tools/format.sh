#!/usr/bin/env bash
# Formats every C++ file of the project with the root's .clang-format (the check is
# tests/check_style.sh). With file arguments it formats only those.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then exec clang-format -i "$@"; fi
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format -i
