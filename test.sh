#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build/test, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_SANITIZE=ON -DCW_BUILD_BENCHMARKS=OFF
cmake --build build/test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$jobs"
# Thread checks need their own instrumented build of the few binaries labelled for it.
if grep -rqsE "LABELS[^)]*tsan" --include=CMakeLists.txt Platform Frontend Libraries Handlers Plugins 2>/dev/null; then
  cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_TSAN=ON -DCW_BUILD_BENCHMARKS=OFF
  cmake --build build/tsan -j "$jobs" --target tsan_tests
  TSAN_OPTIONS=halt_on_error=1 ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan
fi
