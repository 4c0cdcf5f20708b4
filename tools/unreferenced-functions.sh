#!/usr/bin/env bash
# Lists the functions of src/ whose names appear nowhere but on the lines that declare or define
# them: no call, no address taken, no script or data file that names them. A name shared by two
# functions counts as used when either is, so what it lists is surely unused, and what it misses
# a reader finds by hand. A macro that pastes a name together (Scope##Owner) uses every function
# whose name ends in the pasted part. Constructors, destructors, operators and lambdas are left out.
# Needs universal-ctags (Debian package universal-ctags).
#   tools/unreferenced-functions.sh [tree]    prints "name file:line..." per unused function
set -euo pipefail
root=${1:-.}
cd "$root"
tags=$(mktemp)
pasted=$(mktemp)
trap 'rm -f "$tags" "$pasted"' EXIT
grep -rhoE '##[A-Za-z_][A-Za-z0-9_]*' src | cut -c3- | sort -u > "$pasted"
ctags -R --languages=C++ --kinds-C++=fp --extras=-F -x --_xformat='%N %F:%n %s' src |
  awk '$1 !~ /^(operator|~|__anon)/ { n = split($3, scope, "::"); if (scope[n] != $1) print $1, $2 }' > "$tags"
# Every word of every file that may name a function: sources, tests, benchmarks, tools, data.
grep -rnoE --binary-files=without-match '[A-Za-z_][A-Za-z0-9_]*' src tests bench tools data 2>/dev/null |
  awk -v tags="$tags" -v pasted="$pasted" '
    BEGIN {
      while ((getline line < tags) > 0) { split(line, f, " "); own[f[1], f[2]] = 1; where[f[1]] = where[f[1]] " " f[2] }
      while ((getline tail < pasted) > 0)
        for (name in where) if (length(name) > length(tail) && substr(name, length(name) - length(tail) + 1) == tail) used[name] = 1
    }
    {
      # file:line:word
      word = $0; sub(/^.*:/, "", word)
      if (!(word in where)) next
      at = $0; sub(/:[^:]*$/, "", at)
      if (!((word, at) in own)) used[word] = 1
    }
    END { for (name in where) if (!(name in used)) print name where[name] }' | sort
