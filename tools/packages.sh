#!/usr/bin/env bash
# Installs the Debian packages a list names, but only those that are missing, so a machine that
# is already set up pays one dpkg query and nothing more.
#   tools/packages.sh build|test|run
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libx11-dev libgl-dev libtinyxml-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libogg-dev libtheora-dev libvorbis-dev libopenal-dev libsndfile1-dev libkissfft-dev
  liblua5.2-dev libluabind-dev libcairo2-dev libfreetype-dev fonts-dejavu-core)
test_packages=(libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps x11-xserver-utils imagemagick p7zip-full
  desktop-file-utils xscreensaver
  libgl1-mesa-dri clang libclang-rt-14-dev clang-format clang-tidy)
run_packages=(xvfb xauth p7zip-full libgl1-mesa-dri)

wanted=("${build_packages[@]}")
case "${1:-build}" in
  test) wanted+=("${test_packages[@]}") ;;
  run) wanted+=("${run_packages[@]}") ;;
  bench) wanted+=(libbenchmark-dev libmimalloc-dev libtinyxml2-dev libpugixml-dev) ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
