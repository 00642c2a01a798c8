#!/usr/bin/env bash
# Installs what is missing, builds the optimised editor and what it loads at
# run time (target cutwright_runtime) into build/release and runs it with the
# given arguments, returning its exit code.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCW_BUILD_TESTS=OFF >&2
cmake --build build/release -j "$(nproc)" --target cutwright_runtime >&2
if [ ! -x build/release/bin/Cutwright ]; then
  echo "Cutwright is not built yet." >&2
  exit 1
fi
exec build/release/bin/Cutwright "$@"
