#!/usr/bin/env bash
# Checks in tests that cannot fail: `|| true)` or `&& false)` closing the
# condition of an EXPECT_ or ASSERT_. Exits 1 and lists them when found.
#   tools/check-tests.sh [--root DIR]   (default: the repository)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="${2:?--root needs a folder}"; shift 2 ;;
    *) echo "usage: $0 [--root DIR]" >&2; exit 2 ;;
  esac
done
cd "$root" || exit 2

folders=()
for folder in Platform Frontend Libraries Handlers Plugins fuzz bench; do
  [ -d "$folder" ] && folders+=("$folder")
done
[ ${#folders[@]} -eq 0 ] && exit 0
if offenders=$(grep -rnE --include='*.cpp' --include='*.h' \
    '(EXPECT|ASSERT)_[A-Z_]+\(.*(\|\|\s*true|&&\s*false)\s*\)' "${folders[@]}"); then
  echo "Checks that cannot fail (|| true or && false inside EXPECT_/ASSERT_):" >&2
  echo "$offenders" >&2
  exit 1
fi
