#!/usr/bin/env bash
# Configures small trees with the build's own rules (cmake/CutwrightTargets):
# a clean tree configures, and a product library that links test support
# (directly, or from another folder, or a test-only handler module) fails
# the configure with a message naming the link.
#   check-product-links.sh REPOSITORY
set -uo pipefail
repo="$(cd "${1:?usage: $0 REPOSITORY}" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

tree() {  # tree NAME EXTRA-CMAKE-LINES
  local dir="$work/$1"
  mkdir -p "$dir/Sub"
  echo 'int Value() { return 1; }' >"$dir/lib.cpp"
  cat >"$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Tiny LANGUAGES CXX)
set(CW_BUILD_TESTS ON)
list(APPEND CMAKE_MODULE_PATH $repo/cmake)
include(CutwrightTargets)
cw_test_support(Fixture SOURCES lib.cpp INCLUDE \${CMAKE_CURRENT_SOURCE_DIR})
cw_library(Handler TEST_ONLY SOURCES lib.cpp)
cw_library(Product SOURCES lib.cpp)
cw_library(Consumer SOURCES lib.cpp LINK Product)
# Test-side code may link test support.
cw_library(TestHandler TEST_ONLY SOURCES lib.cpp LINK Fixture)
add_subdirectory(Sub)
$2
CMAKE
  echo '# nothing' >"$dir/Sub/CMakeLists.txt"
  echo "$dir"
}

expect() {  # expect PASS|FAIL NAME TREE [TEXT]
  cmake -S "$3" -B "$3/build" -G Ninja >"$work/out" 2>&1
  local rc=$?
  if { [ "$1" = PASS ] && [ $rc -ne 0 ]; } || { [ "$1" = FAIL ] && [ $rc -eq 0 ]; } ||
    { [ -n "${4:-}" ] && ! grep -qF "$4" "$work/out"; }; then
    echo "FAILED: $2: expected $1${4:+ saying \"$4\"}, exit $rc" >&2
    sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}

expect PASS "clean tree" "$(tree clean '')"
expect FAIL "product library links test support" "$(tree direct 'target_link_libraries(Consumer PUBLIC Fixture)')" \
  "Consumer links Fixture"
dir=$(tree other-folder '')
echo 'target_link_libraries(Product PRIVATE Fixture)' >"$dir/Sub/CMakeLists.txt"
expect FAIL "product library links test support from another folder" "$dir" "Product links Fixture"
expect FAIL "product library links a test-only handler" "$(tree handler 'target_link_libraries(Product PRIVATE Handler)')" \
  "Product links Handler"

exit $((failures > 0))
