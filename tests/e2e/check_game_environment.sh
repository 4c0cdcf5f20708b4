#!/usr/bin/env bash
# Every end-to-end script runs the game in the one environment game_window.sh gives it
# (game_environment, which begin_run takes too): none sets the video or sound driver, test mode or
# the sanitizers' options itself, so none runs the game with the leak check at its exit that the
# layers' tests keep and that aborts a whole-game run on a busy machine.
#   check_game_environment.sh [folder of the scripts]
# With --self-test it runs itself on small folders of scripts made in a temporary folder: a good
# script passes alone, and each kind of bad one fails the check with its own line.
set -u
own_variables=(SDL_VIDEODRIVER ALSOFT_DRIVERS CD_TEST ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS)

if [[ ${1:-} == --self-test ]]; then
  self=$0
  tmp=$(mktemp -d) || exit 1
  trap 'rm -rf "$tmp"' EXIT
  failed=0
  mkdir "$tmp/good"
  printf '#!/usr/bin/env bash\nsource game_window.sh\nbegin_run "$2"\n"$1" &\n' > "$tmp/good/good_e2e.sh"
  printf 'work=$(mktemp -d)\n  game_environment\n' > "$tmp/good/own_folder_e2e.sh"
  if ! said=$(bash "$self" "$tmp/good"); then echo "self-test: good scripts were refused: $said"; failed=1; fi
  bad=("neither|takes neither game_environment nor begin_run|export HOME=/tmp/home")
  # Its own list: a name dropped from the check's list is caught here.
  for variable in SDL_VIDEODRIVER ALSOFT_DRIVERS CD_TEST ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    bad+=("$variable|sets its own game environment|begin_run \"\$2\"\nexport $variable=1")
  done
  for case in "${bad[@]}"; do
    IFS='|' read -r name line text <<<"$case"
    folder=$tmp/$name
    mkdir "$folder"
    cp "$tmp/good/good_e2e.sh" "$folder/"
    printf "$text\n" > "$folder/${name}_e2e.sh"
    said=$(bash "$self" "$folder")
    status=$?
    if [[ $status -ne 1 ]]; then echo "self-test: ${name}_e2e.sh gave status $status, not 1"; failed=1; fi
    if [[ $said != "${name}_e2e.sh $line"* ]]; then
      echo "self-test: ${name}_e2e.sh was not named on its line: \"$said\""
      failed=1
    fi
  done
  [[ $failed == 0 ]] && echo "self-test: a good script passes, and each kind of bad one is caught."
  exit "$failed"
fi

folder=${1:-$(dirname "$0")}
own_pattern="\\b($(IFS='|'; echo "${own_variables[*]}"))="
status=0
for script in "$folder"/*_e2e.sh; do
  name=$(basename "$script")
  grep -qE '^\s*(game_environment|begin_run)\b' "$script" ||
    { echo "$name takes neither game_environment nor begin_run"; status=1; }
  own=$(grep -nE "$own_pattern" "$script")
  [[ -z $own ]] || { echo "$name sets its own game environment: $own"; status=1; }
done
exit "$status"
