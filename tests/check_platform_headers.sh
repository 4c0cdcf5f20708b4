#!/usr/bin/env bash
# Fails when a platform library header is included outside src/platform.
root=${1:-.}
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[._]|GL/|GLES|EGL/|AL/|al\.h|alc\.h|sndfile|kiss_fft|kissfft)'
leaks=$(grep -rnE "$pattern" "$root/src" "$root/tools" 2>/dev/null | grep -v "^$root/src/platform/" | grep -v "^$root/tools/")
if [ -n "$leaks" ]; then
  echo "Platform headers included outside src/platform:"
  echo "$leaks"
  exit 1
fi
echo "No platform header outside src/platform."
