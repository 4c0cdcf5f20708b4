#!/usr/bin/env bash
# The house style, kept by CI:
#  - every C++ file is formatted as .clang-format says (tools/format.sh fixes it);
#  - the naming rules of .clang-tidy hold in every header of src/, checked in one translation
#    unit that includes them all.
#   tests/check_style.sh <source root> format|naming
root=$1
what=$2
cd "$root" || exit 1
case "$what" in
  format)
    files=$(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build/*' | sort)
    # shellcheck disable=SC2086
    if ! clang-format --dry-run -Werror $files 2> /tmp/check_style.$$; then
      grep -E '^[^ ].*: error:' /tmp/check_style.$$ | sed 's/: error:.*//' | sort -u | sed 's/^/not formatted: /'
      rm -f /tmp/check_style.$$
      echo "Run tools/format.sh (or clang-format -i on the files above)."
      exit 1
    fi
    rm -f /tmp/check_style.$$
    echo "Every C++ file is formatted." ;;
  naming)
    tmp=$(mktemp -d) || exit 1
    trap 'rm -rf "$tmp"' EXIT
    (cd src && find . -name '*.h' | sed 's|^\./||' | sort | sed 's|.*|#include "&"|') > "$tmp/AllHeaders.cpp"
    if ! clang-tidy --quiet --config-file=.clang-tidy "$tmp/AllHeaders.cpp" -- -std=c++17 -I"$root/src" \
        -I/usr/include/lua5.2 -I/usr/include/SDL2 -DLUABIND_USE_CXX11 > "$tmp/out" 2>&1; then
      grep -E 'error:|warning:' "$tmp/out" | sed "s|^$root/||"
      exit 1
    fi
    echo "The naming rules hold in every header of src/." ;;
  *) echo "usage: $0 <source root> format|naming"; exit 2 ;;
esac
