#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is
# missing. --fuzz adds clang and its libFuzzer runtime (tools/fuzz.sh),
# --lint the clang formatter and checker (tools/lint.sh), --bench the programs
# the media benchmarks (bench/Media) are set beside.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-filesystem-dev libboost-regex-dev libboost-thread-dev libboost-system-dev
  libtinyxml-dev
  libcairo2-dev libpango1.0-dev libpng-dev fonts-dejavu-core
  libsdl2-dev
  libjpeg62-turbo-dev libgif-dev libsndfile1-dev libavformat-dev libavcodec-dev libavutil-dev libavfilter-dev
  libswscale-dev libswresample-dev
  xvfb libx11-dev libxtst-dev
)
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --lint) packages+=(clang-format clang-tidy) ;;
    --bench) packages+=(ffmpeg ffmpegthumbnailer) ;;
    *) echo "usage: $0 [--fuzz] [--lint] [--bench]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
