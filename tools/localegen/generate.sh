#!/usr/bin/env bash
# Regenerates Platform/Win/Src/LocaleTable.inc. Needs libicu-dev; the build
# itself does not, since the output is checked in.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/../../Platform/Win/Src/LocaleTable.inc"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O1 "$here/LocaleGen.cpp" -o "$tmp/localegen" $(pkg-config --cflags --libs icu-uc)
"$tmp/localegen" > "$out"
echo "wrote $out ($(grep -c '^{' "$out") locales)"
