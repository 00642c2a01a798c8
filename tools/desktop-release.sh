#!/usr/bin/env bash
# Builds the optimised editor (the build users run: Release, no sanitizers)
# with its tests into build/desktop-release and runs the desktop walks against
# it (a folder of its own: ./run.sh's build/release is configured without tests).
# The sanitizer build slows the editor several times over, which hides what
# only a fast editor shows (a race, a poll that presumes a slow answer).
#
#   tools/desktop-release.sh [-j N] [--build-only] [GTEST_FILTER]
#
# -j N         build and run with N jobs (default: the number of cores)
# --build-only build, run nothing
# GTEST_FILTER which desktop tests run (default: every one, as ctest lists them)
#
# CW_TEST_SCREEN=WIDTHxHEIGHT in the environment runs every one of them on
# that screen, whatever screen a test chose.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build_only=0
filter=
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --build-only) build_only=1; shift ;;
    -h | --help) sed -n '2,15p' "$0"; exit 0 ;;
    *) filter=$1; shift ;;
  esac
done

build=build/desktop-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCW_SANITIZE=OFF -DCW_BUILD_TESTS=ON \
  -DCW_BUILD_BENCHMARKS=OFF -DCW_CHECK_STANDALONE=OFF
# The desktop test names what the walks open (the editor, its modules, the
# workspaces and export plug-ins) as its dependencies.
cmake --build "$build" -j "$jobs" --target StartupDesktop_tests
[ "$build_only" = 1 ] && exit 0

if [ -n "$filter" ]; then
  exec "$build/bin/StartupDesktop_tests" --gtest_filter="$filter"
fi
exec ctest --test-dir "$build" -R '^StartupDesktop_tests' -j "$jobs" --output-on-failure
