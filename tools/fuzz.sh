#!/usr/bin/env bash
# Runs one fuzz harness under libFuzzer (clang) for SECONDS, from its seed
# corpus and with its dictionary:  tools/fuzz.sh TARGET [SECONDS]
# Targets: the harnesses under fuzz/ (see build/fuzz/fuzz-targets after a first run).
# CW_FUZZ_JOBS limits the parallel build (default: every core).
# CW_FUZZ_RSS_MB is the memory an input may take, in MB (default 512): an
# input that makes a reader allocate past it is a fault, kept as an artifact.
# The bound is low on purpose; a generous one hides unbounded allocations.
# New interesting inputs collect in build/fuzz/corpus/TARGET; a crash, leak or
# out-of-memory input is written to build/fuzz/artifacts/TARGET/ and the run
# fails. Keep such an input: fix the fault, then add it to the harness's
# corpus folder, where the CTest case runs it on every test run.
# Prints libFuzzer's final statistics and the edge coverage per source file.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ]; then
  echo "usage: $0 TARGET [SECONDS]" >&2
  exit 2
fi
target=$1
seconds=${2:-600}
build=build/fuzz
./tools/install-deps.sh --fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCW_FUZZ=ON -DCW_BUILD_TESTS=OFF -DCW_BUILD_BENCHMARKS=OFF >/dev/null
if [ ! -f "$build/fuzz-targets/$target" ]; then
  echo "$0: no fuzz target '$target' (have: $(ls "$build/fuzz-targets" | tr '\n' ' '))" >&2
  exit 2
fi
# All cores unless told (CW_FUZZ_JOBS): a first run builds every library the
# harness links, instrumented.
cmake --build "$build" -j "${CW_FUZZ_JOBS:-$(nproc)}" --target "$target"
corpus=$(sed -n 's/^corpus=//p' "$build/fuzz-targets/$target")
dict=$(sed -n 's/^dict=//p' "$build/fuzz-targets/$target")
work="$build/corpus/$target"
artifacts="$build/artifacts/$target/"
mkdir -p "$work" "$artifacts"
dict_args=()
[ -f "$dict" ] && dict_args=(-dict="$dict")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The font stack's process-lifetime caches, as in the tests.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/Platform/TestMain/Resources/lsan.supp}
rss_mb=${CW_FUZZ_RSS_MB:-512}
if ! [[ "$rss_mb" =~ ^[1-9][0-9]*$ ]]; then
  echo "$0: CW_FUZZ_RSS_MB=$rss_mb is no number of megabytes" >&2
  exit 2
fi
# The first folder receives new inputs; the seed corpus is only read.
"$build/bin/$target" -max_total_time="$seconds" -rss_limit_mb="$rss_mb" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$artifacts" "${dict_args[@]}" "$work" "$corpus"

# Edge coverage of the project's source files the harness reaches, from one
# pass over the corpus.
"$build/bin/$target" -runs=0 -print_coverage=1 "$work" "$corpus" 2>&1 |
  awk '/^(UN)?COVERED_FUNC:/ {
         file = $NF; sub(/:[0-9]+$/, "", file); sub(/^.*\/build\/fuzz\/\.\.\/\.\.\//, "", file);
         if (file ~ /^\//) next;
         split($5, e, "/"); covered[file] += e[1]; total[file] += e[2]; c += e[1]; t += e[2]
       }
       END {
         for (f in total) printf "coverage: %5.1f%% of %5d edges  %s\n", 100 * covered[f] / total[f], total[f], f
         if (t) printf "coverage: %5.1f%% of %5d edges  (all of the above)\n", 100 * c / t, t
       }' | sort -k5
