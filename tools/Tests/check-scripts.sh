#!/usr/bin/env bash
# Runs the layering and test checks on small trees with one planted fault
# each: every fault is refused, the clean tree and the allowed exceptions
# pass, and so does the repository's own layering.
#   check-scripts.sh REPOSITORY
set -uo pipefail
repo="${1:?usage: $0 REPOSITORY}"
layering="$repo/tools/check-layering.sh"
tests="$repo/tools/check-tests.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # plant FILE LINE
  mkdir -p "$(dirname "$1")"
  printf '%s\n' "$2" >>"$1"
}

clean_tree() {
  local tree="$work/$1"
  plant "$tree/Libraries/Bar/include/Bar/Bar.h" '#pragma once'
  plant "$tree/Libraries/Bar/contract/BarContract/Api.h" '#pragma once'
  plant "$tree/Libraries/Bar/Tests/Support/Fixture.h" '#pragma once'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" '#include "Bar/Bar.h"'
  plant "$tree/Libraries/Bar/Tests/BarTests.cpp" '#include "Tuvex/Testing/Desktop.h"'
  plant "$tree/Libraries/Bar/Tests/BarTests.cpp" 'EXPECT_TRUE(a || b);'
  plant "$tree/Libraries/Bar/Tests/Support/Src/Fixture.cpp" '#include "Tuvex/Testing/Desktop.h"'
  plant "$tree/Libraries/Testing/Bench/Src/Bench.cpp" '#include "Tuvex/Testing/Desktop.h"'
  plant "$tree/Platform/Tuvex/include/Tuvex/Testing/Desktop.h" '#pragma once'
  plant "$tree/Platform/Tuvex/Src/View.cpp" '#include "Tuvex/View.h"'
  plant "$tree/Platform/Startup/Src/Run.cpp" '#include "Bar/Bar.h"'
  plant "$tree/Platform/Tesk/UI/Src/Control.cpp" '#include <BarContract/Api.h>'
  plant "$tree/Platform/Startup/Editor/Src/Editor.cpp" '#include "Bar/Bar.h"'
  plant "$tree/Platform/Startup/Tests/RunTests.cpp" '#include "Bar/Bar.h"'
  plant "$tree/Handlers/Views/Monitor/Src/View.cpp" '#include "Bar/Bar.h"'
  echo "$tree"
}

expect() {  # expect PASS|FAIL NAME SCRIPT TREE
  "$3" --root "$4" >"$work/out" 2>&1
  local rc=$?
  if { [ "$1" = PASS ] && [ $rc -ne 0 ]; } || { [ "$1" = FAIL ] && [ $rc -ne 1 ]; }; then
    echo "FAILED: $2: expected $1, exit $rc" >&2
    sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}

expect PASS "clean tree, layering" "$layering" "$(clean_tree clean)"
expect PASS "clean tree, tests" "$tests" "$work/clean"

tree=$(clean_tree platform-include)
plant "$tree/Platform/Tuvex/Src/View.cpp" '#include "Bar/Bar.h"'
expect FAIL "platform includes a system library's header" "$layering" "$tree"

tree=$(clean_tree platform-contract)
plant "$tree/Platform/Dravo/include/Dravo/Edit.h" '  #  include <BarContract/Api.h>'
expect FAIL "platform includes a system contract header" "$layering" "$tree"

tree=$(clean_tree startup-view)
plant "$tree/Platform/Startup/Modules/Monitor/Src/View.cpp" '#include "Bar/Bar.h"'
expect FAIL "a view beside the composition root includes a system header" "$layering" "$tree"

tree=$(clean_tree new-library)
plant "$tree/Plugins/Fresh/include/Fresh/Fresh.h" '#pragma once'
plant "$tree/Platform/Kasp/Src/Paths.cpp" '#include "Fresh/Fresh.h"'
expect FAIL "a library added later is covered" "$layering" "$tree"

tree=$(clean_tree testing-header)
plant "$tree/Libraries/Bar/Src/Bar.cpp" '#include "Tuvex/Testing/Desktop.h"'
expect FAIL "system code includes a Testing/ header" "$layering" "$tree"

tree=$(clean_tree or-true)
plant "$tree/Libraries/Bar/Tests/BarTests.cpp" '    EXPECT_TRUE(Load(text).empty() || true);'
expect FAIL "|| true inside EXPECT_TRUE" "$tests" "$tree"

tree=$(clean_tree and-false)
plant "$tree/Platform/Tuvex/Tests/ViewTests.cpp" '    ASSERT_FALSE(view.IsHidden() && false );'
expect FAIL "&& false inside ASSERT_FALSE" "$tests" "$tree"

expect PASS "the repository's layering" "$layering" "$repo"

[ $failures -eq 0 ] && echo "all checks behaved"
exit $((failures > 0))
