#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build/test, checks that the batched sources
# a change can have broken still compile on their own (CW_CHECK_STANDALONE=all
# in the environment: every batched source) and runs every test, then builds
# the thread tests (declared in CMake with THREAD_TESTS or the label tsan)
# under ThreadSanitizer into build/tsan and runs them. Prints the wall time of
# each phase at the end, however the run ends. Failing tests fail the run, but
# only after the ThreadSanitizer phases have run too.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
jobs=$(nproc)

# Both builds and the compiler cache take about 3 GB; a full disk shows up
# as a compiler crash deep in the build, so say so up front.
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt $((3 * 1024 * 1024)) ]; then
  echo "warning: only $((free_kb / 1024)) MB free on $(df -P . | awk 'NR == 2 { print $6 }'); the build needs about 3 GB" >&2
fi

# The sanitizer runtimes of this compiler cannot map their shadow memory when
# the kernel randomises more than 28 bits of the address space (newer kernels'
# default); they then crash at random. Running the tests without address
# randomisation is the usual remedy and needs no root.
no_aslr=()
if [ "$(cat /proc/sys/vm/mmap_rnd_bits 2>/dev/null || echo 0)" -gt 28 ]; then
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_aslr=(setarch "$(uname -m)" -R)
    echo "note: vm.mmap_rnd_bits is above 28; the tests run without address randomisation" >&2
  else
    echo "warning: vm.mmap_rnd_bits is above 28 and address randomisation cannot be turned off; the sanitizers may crash" >&2
  fi
fi

phases=()
phase=
phase_start=0
failed_phases=0
now_ms() { echo $(($(date +%s%N) / 1000000)); }
begin() {
  phase=$1
  phase_start=$(now_ms)
}
# Ends the current phase; a note after its time says how it ended.
end() {
  local ms=$(($(now_ms) - phase_start))
  phases+=("$(printf '%-22s %5d.%d s%s' "$phase" $((ms / 1000)) $((ms % 1000 / 100)) "${1:+  ($1)}")")
  phase=
}
# The phase a failure or a signal ended is timed as well.
report() {
  local status=$?
  [ -z "$phase" ] || end "stopped, exit status $status"
  echo "Wall time per phase:"
  for p in "${phases[@]}"; do echo "  $p"; done
}
trap report EXIT

# Layering the build does not check (test-only headers, the platform
# including the system), checks in tests that cannot fail, and command ids or
# guided-edit steps spelled outside their vocabulary headers.
begin "source checks"
./tools/check-layering.sh
./tools/check-tests.sh
./tools/check-vocabulary.sh
end

begin "build (ASan+UBSan)"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_SANITIZE=ON -DCW_BUILD_BENCHMARKS=OFF \
  -DCW_CHECK_STANDALONE=ON
cmake --build build/test -j "$jobs"
end

# The build above compiles sources in batches; every plain build compiles
# them one by one, so a file that leans on an include or a declaration of its
# batch neighbour fails only there. Each batched source that a change since
# the main line can have broken is parsed once more on its own; parsing all
# of them costs about twice the batched build, more than a CI run can spare,
# and a tree whose every file compiled alone before the change needs no more
# (tools/check-standalone.sh says why).
# CW_CHECK_STANDALONE=all parses every batched source (ON, its old spelling,
# means the same), =REVISION those a change since REVISION can have broken.
standalone=${CW_CHECK_STANDALONE:-}
case "$standalone" in
  ON | on) standalone=all ;;
  OFF | off) standalone= ;;
esac
begin "stand-alone check"
./tools/check-standalone.sh -j "$jobs" build/test ${standalone:+"$standalone"}
end

# The test main sets the sanitizers' defaults; these are for every other
# process the tests start (the fuzz tables, tools).
# intercept_tls_get_addr=0: the leak checker's tracer crashes reading the
# dynamic thread-local blocks it recorded through __tls_get_addr for the
# libraries the editor loads by name (seen with the build in some folders and
# not in others); without the interception the leaks found are the same.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
begin "tests (ASan+UBSan)"
# The leak checker's tracer, which stops every thread at exit, now and then
# crashes on a loaded machine ("LeakSanitizer has encountered a fatal
# error") after the test itself passed. Only when every failure is that
# crash are those tests run once more; any other failure fails the run, once
# the thread tests below have run too.
tests_passed=1
if ! "${no_aslr[@]}" ctest --test-dir build/test --output-on-failure -j "$jobs" | tee build/test/ctest-output.log; then
  failed=$(grep -c . build/test/Testing/Temporary/LastTestsFailed.log || true)
  tracer=$(grep -c "LeakSanitizer has encountered a fatal error" build/test/ctest-output.log || true)
  if [ "$failed" -gt 0 ] && [ "$tracer" -ge "$failed" ]; then
    echo "test.sh: $failed test(s) hit the leak checker's tracer crash; running them again"
    "${no_aslr[@]}" ctest --test-dir build/test --output-on-failure --rerun-failed || tests_passed=0
  else
    tests_passed=0
  fi
fi
if [ "$tests_passed" = 1 ]; then
  end
else
  end failed
  failed_phases=$((failed_phases + 1))
fi

begin "build (TSan)"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCW_TSAN=ON -DCW_BUILD_BENCHMARKS=OFF
cmake --build build/tsan -j "$jobs" --target tsan_tests
end
begin "tests (TSan)"
if TSAN_OPTIONS=halt_on_error=1 "${no_aslr[@]}" ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L tsan; then
  end
else
  end failed
  failed_phases=$((failed_phases + 1))
fi
if [ "$failed_phases" -gt 0 ]; then
  echo "test.sh: tests failed in $failed_phases phase(s)" >&2
  exit 1
fi
