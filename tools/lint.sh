#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and the small clang-tidy set in
# .clang-tidy, and the platform's public headers for parameters of one type
# that a caller can swap unnoticed. Reports only; changes no file. Not part of
# CI yet: exits 1 when anything was found.
#   tools/lint.sh [PATH...]     (default: every tracked C++ file)
set -uo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh --lint || exit 2
jobs=$(nproc)
paths=("$@")
[ ${#paths[@]} -eq 0 ] && paths=(Platform Frontend Libraries Handlers Plugins fuzz bench tools)
mapfile -t files < <(git ls-files -- "${paths[@]}" | grep -E '\.(cpp|h)$')
mapfile -t sources < <(printf '%s\n' "${files[@]}" | grep -E '\.cpp$')
status=0

echo "== clang-format (${#files[@]} files)"
format_out=$(clang-format --dry-run "${files[@]}" 2>&1)
if [ -n "$format_out" ]; then
  status=1
  printf '%s\n' "$format_out" | grep -E '^[^ ].*: (warning|error):' | cut -d: -f1 | sort | uniq -c | sort -rn
  echo "(clang-format -i FILE shows the layout it expects)"
fi

# A plain (uninstrumented) configuration, for its compile commands only.
cmake -S . -B build/lint -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_BUILD_BENCHMARKS=OFF >/dev/null || exit 2

echo "== clang-tidy (${#sources[@]} sources)"
run-clang-tidy -quiet -p build/lint -j "$jobs" "${sources[@]/#/$PWD/}" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
  grep -E '(warning|error):' | sort -u | tee build/lint/tidy.txt
[ -s build/lint/tidy.txt ] && status=1

echo "== easily swappable parameters in the platform's public headers"
mapfile -t platform < <(printf '%s\n' "${sources[@]}" | grep '^Platform/' | grep -v '/Tests/')
run-clang-tidy -quiet -p build/lint -j "$jobs" -checks='-*,bugprone-easily-swappable-parameters' \
  -header-filter="$PWD/Platform/[^/]+/(.*/)?include/" "${platform[@]/#/$PWD/}" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
  grep -E 'warning:' | grep '/include/' | sort -u | tee build/lint/swappable.txt
[ -s build/lint/swappable.txt ] && status=1

echo "== checks in tests that cannot fail"
./tools/check-tests.sh || status=1

exit $status
