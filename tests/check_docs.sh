#!/usr/bin/env bash
# Keeps docs/architecture.md true to the tree:
#  - every folder of src/ is in the folder map: as a row of its own (`src/gui/buttons/`), or, for a
#    backend folder, by its name (`openal/`) in its parent's row;
#  - every hook of the hook table exists in the code, and so does every header a row names;
#  - every hook installer of the code is in the hook table: a free or static function of a header
#    of src/ named Set..., that takes a function (a pointer to one, a std::function, an alias of
#    either, a record of them named ...Hooks) or a pointer to an object (an interface's
#    implementation). A static one is named with its class (`Log::SetClock`) or beside its header;
#  - every registration function of the registration table exists in the header it names.
# With --self-test it runs itself on a small tree made in a temporary folder and shows that it
# passes a true map and catches a missing folder, a missing hook, a missing header and a hook
# installer the table leaves out.

if [ "$1" = "--self-test" ]; then
  self=$0
  tmp=$(mktemp -d) || exit 1
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/src/core/report" "$tmp/src/platform/audio/openal" "$tmp/docs"
  printf 'using ErrorSink = void (*)();\nvoid SetErrorSink(ErrorSink sink);\n' > "$tmp/src/core/report/ReportError.h"
  printf 'class Log {\n    static void SetClock(Clock* clock);\n    static void SetLevel(int level);\n};\n' \
    > "$tmp/src/core/report/Log.h"
  printf 'void RegisterCoreThings();\n' > "$tmp/src/core/CoreRegistration.h"
  touch "$tmp/src/platform/audio/Audio.h" "$tmp/src/platform/audio/openal/OpenAl.cpp"
  cat > "$tmp/docs/architecture.md" <<'EOF'
## Folder map
| folder | holds |
|---|---|
| `src/core/` (root) | `RegisterCoreThings` |
| `src/core/report/` | reports |
| `src/platform/audio/` | the device; `openal/` |

## Wiring the layers: one registration function per layer
| function | header | registers |
|---|---|---|
| `RegisterCoreThings` | `src/core/CoreRegistration.h` | nothing |

## Upward hooks
| hook (declared in) | installed by, when | used for |
|---|---|---|
| `SetErrorSink` (`core/report/ReportError.h`) | someone | reports |

| hook (declared in) | installed by, when | used for |
|---|---|---|
| `Log::SetClock` (`core/report/Log.h`) | tests | time stamps |
EOF
  if ! bash "$self" "$tmp" > /dev/null; then echo "self-test: a true map was refused"; bash "$self" "$tmp"; exit 1; fi
  failed=0
  expect_caught() {  # what, then a command that breaks the copy
    cp -r "$tmp" "$tmp.case"
    (cd "$tmp.case" && eval "$2")
    if bash "$self" "$tmp.case" > /dev/null; then echo "self-test: not caught: $1"; failed=1; fi
    rm -rf "$tmp.case"
  }
  expect_caught "a folder missing from the map" 'mkdir -p src/core/extra && touch src/core/extra/A.h'
  expect_caught "a backend missing from its parent's row" 'mkdir src/platform/audio/null && touch src/platform/audio/null/N.h'
  expect_caught "a hook that does not exist" 'sed -i "s/SetErrorSink(/SetOtherSink(/" src/core/report/ReportError.h'
  expect_caught "a hook header that moved" 'mkdir src/core/reports && mv src/core/report/ReportError.h src/core/reports/'
  expect_caught "a registration header that moved" 'mv src/core/CoreRegistration.h src/core/report/'
  expect_caught "a hook installer missing from the table" \
    'printf "using Step = void (*)();\nvoid SetStep(Step step);\n" >> src/core/report/ReportError.h'
  expect_caught "an installer taking an interface missing from the table" \
    'printf "void SetDriver(Driver* driver);\n" >> src/core/report/ReportError.h'
  expect_caught "a static installer named with another class" 'sed -i "s/class Log/class Journal/" src/core/report/Log.h'
  [ $failed = 0 ] && echo "self-test: every kind of stale line is caught, and a true map passes."
  exit $failed
fi

root=${1:-.}
doc="$root/docs/architecture.md"
failed=0
fail() { echo "$1"; failed=1; }

# The table that follows a heading, up to the next heading.
section() { awk -v h="$1" '/^## /{on = index($0, h) == 4} on && /^\|/' "$doc"; }

map=$(section "Folder map")
while IFS= read -r folder; do
  rel=${folder#"$root"/}
  # A folder that only groups others (and its CMakeLists.txt) needs no row.
  compgen -G "$folder/*.[ch]*" > /dev/null || continue
  if grep -qF "\`$rel/\`" <<< "$map"; then continue; fi
  parent=${rel%/*}
  name=${rel##*/}
  if grep -F "\`$parent/\`" <<< "$map" | grep -qF "\`$name/\`"; then continue; fi
  fail "docs/architecture.md: folder $rel/ is missing from the folder map"
done < <(find "$root/src" -mindepth 1 -type d | sort)

# Headers named in the tables: `engine/render/RenderDevice.h` or `src/engine/render/RenderDevice.h`.
tables=$(section "Upward hooks"; section "Wiring the layers"; section "Folder map")
while IFS= read -r header; do
  path=${header#src/}
  [ -f "$root/src/$path" ] || fail "docs/architecture.md: header $header does not exist"
done < <(grep -oE '`(src/)?[a-z_]+(/[A-Za-z0-9_]+)+\.h`' <<< "$tables" | tr -d '`' | sort -u)

# Hooks: the names in the first column, each declared somewhere in src/.
while IFS= read -r row; do
  first=$(cut -d'|' -f2 <<< "$row")
  for name in $(grep -oE '`[A-Za-z_:]+`' <<< "${first%%(*}" | tr -d '`'); do
    short=${name##*::}
    grep -rqE "\b$short\b" "$root/src" --include='*.h' || fail "docs/architecture.md: hook $name is not in the code"
  done
done < <(section "Upward hooks" | tail -n +3)

# Hook installers of the code, each in the first column of a row of the hook tables.
hookNames=$(section "Upward hooks" | cut -d'|' -f2)
# Names of function types: `using X = ... (*)(...)` or `using X = std::function<...>`.
aliases=$(grep -rhoE 'using [A-Za-z_]+ = .*(\(\*\)|std::function<)' "$root/src" --include='*.h' | awk '{print $2}' |
  sort -u | paste -sd'|')
# One pass over the headers: "header|class (of a static one)|name" per installer.
installers=$(find "$root/src" -name '*.h' | sort | xargs awk -v aliases="$aliases" '
  FNR == 1 { owner = "" }
  match($0, /^(class|struct) [A-Za-z_]+/) { split(substr($0, RSTART, RLENGTH), w, " "); owner = w[2] }
  /^(void|bool) Set[A-Za-z0-9_]*\(/ || /^[ \t]+static (void|bool) Set[A-Za-z0-9_]*\(/ {
    match($0, /Set[A-Za-z0-9_]*\(/); name = substr($0, RSTART, RLENGTH - 1)
    params = $0; sub(/^[^(]*\(/, "", params); sub(/\).*$/, "", params)
    if (params ~ /\(\*|std::function|Hooks([^A-Za-z0-9_]|$)/ ||
        (aliases != "" && params ~ ("(^|[^A-Za-z0-9_])(" aliases ")([^A-Za-z0-9_]|$)")) ||
        params ~ /^[ \t]*(const[ \t]+)?([a-z]+::)?[A-Z][A-Za-z0-9_]*[ \t]*\*[ \t]*[A-Za-z_]*[ \t]*$/)
      print FILENAME "|" ($0 ~ /^[ \t]+static/ ? owner : "") "|" name
  }')
while IFS="|" read -r file class name; do
  [ -n "$name" ] || continue
  header=${file#"$root"/src/}
  if [ -n "$class" ]; then
    [[ $hookNames == *"\`$class::$name\`"* ]] && continue
    grep -F "\`$name\`" <<< "$hookNames" | grep -qF "\`$header\`" && continue
    fail "docs/architecture.md: hook installer $class::$name ($header) is missing from the hook table"
  else
    [[ $hookNames == *"\`$name\`"* || $hookNames == *"::$name\`"* ]] && continue
    fail "docs/architecture.md: hook installer $name ($header) is missing from the hook table"
  fi
done <<< "$installers"

# Registration functions: each in the header its row names.
while IFS= read -r row; do
  name=$(cut -d'|' -f2 <<< "$row" | grep -oE '`[A-Za-z_]+`' | head -1 | tr -d '`')
  header=$(cut -d'|' -f3 <<< "$row" | grep -oE '`[^`]+`' | head -1 | tr -d '`')
  [ -n "$name" ] && [ -n "$header" ] || continue
  grep -qE "\b$name\b" "$root/${header}" 2>/dev/null ||
    fail "docs/architecture.md: registration function $name is not in $header"
done < <(section "Wiring the layers" | tail -n +3)

[ $failed = 0 ] && echo "docs/architecture.md matches the tree."
exit $failed
