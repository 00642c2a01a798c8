#!/usr/bin/env bash
# Checks in tests that cannot fail: `|| true)` or `&& false)` closing the
# condition of an EXPECT_ or ASSERT_; and, in tests and code alike, ranges
# whose two ends come from two calls returning copies (`f().begin(),
# f().end()`: iterators of two temporaries, tools/range-ends.pl). Exits 1 and
# lists them when found.
#   tools/check-tests.sh [--root DIR]   (default: the repository)
set -uo pipefail
tools="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$tools")"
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
status=0
if offenders=$(grep -rnE --include='*.cpp' --include='*.h' \
    '(EXPECT|ASSERT)_[A-Z_]+\(.*(\|\|\s*true|&&\s*false)\s*\)' "${folders[@]}"); then
  echo "Checks that cannot fail (|| true or && false inside EXPECT_/ASSERT_):" >&2
  echo "$offenders" >&2
  status=1
fi
if ! offenders=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort |
    perl "$tools/range-ends.pl"); then
  echo "Ranges whose ends come from two calls returning copies (bind the range once, then take both ends):" >&2
  echo "$offenders" >&2
  status=1
fi
exit $status
