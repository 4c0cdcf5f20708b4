#!/usr/bin/env bash
# The layer fence over src/:
#  - platform library headers (SDL, GL, AL, libsndfile, kissfft) only in src/platform;
#  - a layer includes only itself and the layers below it (the order of docs/architecture.md);
#  - Lua and binding library headers only in lua/ folders (the script bridges);
#  - the screensaver launcher (src/screensaver), a program of its own, uses platform and core only;
#  - inside every layer, the folders include one another one way: no two folders need each
#    other, through any chain (a loop makes them one piece that is neither read nor tested alone).
# With --self-test it runs itself on small trees made in a temporary folder and shows that it
# passes a clean tree and catches every kind of leak.
platform_pattern='#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[._]|GL/|GLES|EGL/|AL/|al\.h|alc\.h|sndfile|kiss_fft|kissfft)'
lua_pattern='#[[:space:]]*include[[:space:]]*[<"](lua5\.[0-9]/|lua\.h|lualib\.h|lauxlib\.h|lua\.hpp|luaconf\.h|luabind/)'
layers=(platform core engine gui animation aquarium progression hiddenobject screensaver app)
# Layers that reach fewer of the layers below them than their place allows.
screensaver_uses=(platform core)

if [ "$1" = "--self-test" ]; then
  self=$0
  tmp=$(mktemp -d) || exit 1
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/src/core" "$tmp/src/platform/window" "$tmp/src/engine/lua" "$tmp/src/gui"
  printf '#include <SDL2/SDL.h>\n#include "GL/gl.h"\n' > "$tmp/src/platform/window/Inside.cpp"
  printf '#include <string>\n#include "core/math/Color.h"\n#include "platform/files/Files.h"\n' > "$tmp/src/core/Clean.cpp"
  printf '#include <lua.hpp>\n#include "engine/files/Log.h"\n' > "$tmp/src/engine/lua/Bridge.cpp"
  mkdir -p "$tmp/src/screensaver"
  printf '#include "platform/system/Process.h"\n#include "core/math/Color.h"\n#include "screensaver/Launcher.h"\n' \
    > "$tmp/src/screensaver/Launcher.cpp"
  if ! bash "$self" "$tmp" > /dev/null; then echo "self-test: a clean tree was refused"; exit 1; fi
  failed=0
  for leak in 'core|#include <SDL2/SDL.h>' 'core|#include <SDL.h>' 'core|# include "SDL_keycode.h"' \
              'core|#include <GL/gl.h>' 'core|#include <GLES3/gl3.h>' 'core|#include <AL/alc.h>' \
              'core|#include <sndfile.h>' 'core|#include <kiss_fftr.h>' \
              'core|#include "engine/files/Log.h"' 'engine|#include "gui/framework/Control.h"' \
              'gui|#include "app/Application.h"' 'platform|#include "core/math/Color.h"' \
              'gui|#include <lua.h>' 'gui|#include <lua5.2/lauxlib.h>' 'engine|#include <luabind/luabind.hpp>' \
              'core|#include "lualib.h"' 'screensaver|#include "engine/files/Log.h"' \
              'screensaver|#include "gui/framework/Control.h"' 'screensaver|#include "progression/startup/Splash.h"' \
              'screensaver|#include "app/Application.h"'; do
    folder=${leak%%|*}
    line=${leak#*|}
    mkdir -p "$tmp/src/$folder"
    printf '%s\n' "$line" > "$tmp/src/$folder/Leak.cpp"
    if bash "$self" "$tmp" > /dev/null; then echo "self-test: not caught in src/$folder: $line"; failed=1; fi
    rm "$tmp/src/$folder/Leak.cpp"
  done
  mkdir -p "$tmp/src/hiddenobject/model" "$tmp/src/hiddenobject/playlog" "$tmp/src/hiddenobject/field"
  printf '#include "hiddenobject/model/Stat.h"\n' > "$tmp/src/hiddenobject/playlog/Log.cpp"
  printf '#include "hiddenobject/playlog/Log.h"\n#include "hiddenobject/model/Stat.h"\n' \
    > "$tmp/src/hiddenobject/field/Field.cpp"
  printf '#include "hiddenobject/model/Item.h"\n' > "$tmp/src/hiddenobject/Registration.cpp"
  if ! bash "$self" "$tmp" > /dev/null; then echo "self-test: folders included one way were refused"; failed=1; fi
  printf '#include "hiddenobject/field/Field.h"\n' > "$tmp/src/hiddenobject/model/Stat.cpp"
  if bash "$self" "$tmp" > /dev/null; then echo "self-test: a loop of three folders is not caught"; failed=1; fi
  printf '#include "hiddenobject/playlog/Log.h"\n' > "$tmp/src/hiddenobject/model/Stat.cpp"
  if bash "$self" "$tmp" > /dev/null; then echo "self-test: two folders that include each other are not caught"; failed=1; fi
  rm "$tmp/src/hiddenobject/model/Stat.cpp"
  # A loop low in the tree is caught as well: core's conversions reading a setting from the store.
  mkdir -p "$tmp/src/core/convert" "$tmp/src/core/storage"
  printf '#include "core/convert/CodePage.h"\n' > "$tmp/src/core/storage/Store.cpp"
  if ! bash "$self" "$tmp" > /dev/null; then echo "self-test: core folders included one way were refused"; failed=1; fi
  printf '#include "core/storage/Store.h"\n' > "$tmp/src/core/convert/CodePage.cpp"
  if bash "$self" "$tmp" > /dev/null; then echo "self-test: a loop of two folders in core is not caught"; failed=1; fi
  [ $failed = 0 ] && echo "self-test: every kind of leak is caught, and a clean tree passes."
  exit $failed
fi

root=${1:-.}
failed=0
leaks=$(grep -rnE "$platform_pattern" "$root/src" 2>/dev/null | grep -v "^$root/src/platform/")
if [ -n "$leaks" ]; then
  echo "Platform headers included outside src/platform:"
  echo "$leaks"
  failed=1
fi
leaks=$(grep -rnE "$lua_pattern" "$root/src" 2>/dev/null | grep -vE "^$root/src/[^:]*/lua/[^/:]*:")
if [ -n "$leaks" ]; then
  echo "Lua or binding library headers included outside a lua/ folder:"
  echo "$leaks"
  failed=1
fi
for ((i = 0; i < ${#layers[@]}; i++)); do
  [ -d "$root/src/${layers[i]}" ] || continue
  higher=("${layers[@]:i+1}")
  [ ${#higher[@]} -gt 0 ] || continue
  alternatives=$(IFS='|'; echo "${higher[*]}")
  leaks=$(grep -rnE "#[[:space:]]*include[[:space:]]*\"($alternatives)/" "$root/src/${layers[i]}" 2>/dev/null)
  if [ -n "$leaks" ]; then
    echo "src/${layers[i]} includes a higher layer:"
    echo "$leaks"
    failed=1
  fi
done
if [ -d "$root/src/screensaver" ]; then
  refused=()
  for layer in "${layers[@]}"; do
    case " screensaver ${screensaver_uses[*]} " in *" $layer "*) ;; *) refused+=("$layer") ;; esac
  done
  alternatives=$(IFS='|'; echo "${refused[*]}")
  leaks=$(grep -rnE "#[[:space:]]*include[[:space:]]*\"($alternatives)/" "$root/src/screensaver" 2>/dev/null)
  if [ -n "$leaks" ]; then
    echo "src/screensaver includes more than platform and core:"
    echo "$leaks"
    failed=1
  fi
fi
for layer in "${layers[@]}"; do
  dir="$root/src/$layer"
  [ -d "$dir" ] || continue
  # "folder included-folder" for every include of another folder of the layer; files at the
  # layer's root (its registration) are above every folder.
  edges=$(grep -rE "^#[[:space:]]*include[[:space:]]*\"$layer/[^/\"]+/" "$dir" 2>/dev/null |
    sed -nE "s|^$dir/([^/:]+)/[^:]*:#[[:space:]]*include[[:space:]]*\"$layer/([^/\"]+)/.*|\1 \2|p" |
    awk '$1 != $2' | sort -u)
  [ -n "$edges" ] || continue
  if ! loop=$(tsort <<< "$edges" 2>&1 > /dev/null); then
    echo "src/$layer has folders that include one another in a loop:"
    echo "$loop" | grep -v "input contains a loop" | sed 's/^tsort: /  /'
    failed=1
  fi
done
[ $failed = 0 ] && echo "Every layer includes only itself and the layers below, and a layer's folders one way; platform and Lua headers stay in their folders."
exit $failed
