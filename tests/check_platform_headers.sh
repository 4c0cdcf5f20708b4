#!/usr/bin/env bash
# Fails when a platform library header is included outside src/platform.
# With --self-test it runs itself on small trees made in a temporary folder: every include form
# of the libraries must be caught outside src/platform and none inside it.
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[._]|GL/|GLES|EGL/|AL/|al\.h|alc\.h|sndfile|kiss_fft|kissfft)'

if [ "$1" = "--self-test" ]; then
  self=$0
  tmp=$(mktemp -d) || exit 1
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/src/core" "$tmp/src/platform/window"
  printf '#include <SDL2/SDL.h>\n#include "GL/gl.h"\n' > "$tmp/src/platform/window/Inside.cpp"
  printf '#include <string>\n#include "core/Color.h"\n' > "$tmp/src/core/Clean.cpp"
  if ! bash "$self" "$tmp" > /dev/null; then echo "self-test: a clean tree was refused"; exit 1; fi
  failed=0
  for line in '#include <SDL2/SDL.h>' '#include <SDL.h>' '# include "SDL_keycode.h"' '#include <GL/gl.h>' \
              '#include <GLES3/gl3.h>' '#include <AL/alc.h>' '#include <sndfile.h>' '#include <kiss_fftr.h>'; do
    printf '%s\n' "$line" > "$tmp/src/core/Leak.cpp"
    if bash "$self" "$tmp" > /dev/null; then echo "self-test: not caught: $line"; failed=1; fi
  done
  [ $failed = 0 ] && echo "self-test: every include form is caught outside src/platform only."
  exit $failed
fi

root=${1:-.}
leaks=$(grep -rnE "$pattern" "$root/src" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$leaks" ]; then
  echo "Platform headers included outside src/platform:"
  echo "$leaks"
  exit 1
fi
echo "No platform header outside src/platform."
