#!/usr/bin/env bash
# Runs the layering, test and vocabulary checks on small trees with one
# planted fault each: every fault is refused, the clean tree and the allowed
# exceptions pass, and so do the repository's own layering, tests and vocabulary.
# The stand-alone check refuses a batched file that drops an include its
# neighbour made, also when it parses only what changed since a base, and on
# the main line since the last commit recorded as passing it.
#   check-scripts.sh REPOSITORY
set -uo pipefail
repo="${1:?usage: $0 REPOSITORY}"
layering="$repo/tools/check-layering.sh"
tests="$repo/tools/check-tests.sh"
vocabulary="$repo/tools/check-vocabulary.sh"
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
  # Both ends of one range: a container, a call returning a reference, a copy bound once.
  plant "$tree/Libraries/Bar/include/Bar/Bar.h" 'struct Bag { const std::vector<int>& Items() const; std::vector<int> Copy() const; };'
  plant "$tree/Libraries/Bar/Tests/BarTests.cpp" 'std::sort(v.begin(), v.end());'
  plant "$tree/Libraries/Bar/Tests/BarTests.cpp" 'EXPECT_TRUE(std::all_of(bag.Items().begin(), bag.Items().end(), Odd));'
  plant "$tree/Libraries/Bar/Tests/BarTests.cpp" 'const auto copy = bag.Copy(); EXPECT_TRUE(std::none_of(copy.begin(), copy.end(), Odd));'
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

# The two ends of a range taken from two copies, as a test once did.
tree=$(clean_tree range-of-two-copies)
plant "$tree/Libraries/Bar/Tests/BarTests.cpp" '    EXPECT_TRUE(std::none_of(bag.Copy().begin(), bag.Copy().end(), Odd));'
expect FAIL "a range's ends from two calls returning copies" "$tests" "$tree"

tree=$(clean_tree range-over-lines)
plant "$tree/Platform/Tuvex/Src/View.cpp" 'const auto children = [&] { return Collect(); };'
plant "$tree/Platform/Tuvex/Src/View.cpp" 'for (auto it = children().rbegin();'
plant "$tree/Platform/Tuvex/Src/View.cpp" '     it != children ( ).rend(); ++it) Visit(*it);'
expect FAIL "a loop over two copies, in code, over two lines" "$tests" "$tree"

expect PASS "the repository's layering" "$layering" "$repo"
expect PASS "the repository's tests" "$tests" "$repo"

# A vocabulary (a header with its table beside it), files that use it by
# name, and numbers that are no ids: scaled quantities, a control's own id,
# a line that says why, digits in comments, strings and names.
vocabulary_tree() {
  local tree="$work/$1"
  plant "$tree/Libraries/Bar/include/Bar/BarCommandIDs.def" 'CW_VOCABULARY_ID(kCmdBarGo, 1906)'
  plant "$tree/Libraries/Bar/include/Bar/BarCommandIDs.h" '#pragma once'
  plant "$tree/Libraries/Bar/include/Bar/BarCommandIDs.h" 'inline constexpr int kCmdBarStop = 1907;'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" '#include "Bar/BarCommandIDs.h"'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" 'constexpr int kSliderID = 10004;'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" 'void Bar::Tick() { Advance(3600 * 1000); Wait(kSeconds / 1000); }'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" 'const Rect kHome(0, 0, 1920, 1080);  // not-an-id: pixels'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" '// 1906 is kCmdBarGo; /* 1907 */ Say("1906", u8"2150");'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" 'bool Bar::Obey(int id) { return id == kCmdBarGo || step1967Seen || id == 0x1906; }'
  plant "$tree/Libraries/Bar/Src/Bar.cpp" 'const double kRate = 1906.5; const int kSmall = 999;'
  # No vocabulary included: its numbers are its own.
  plant "$tree/Libraries/Bar/Src/Layout.cpp" 'const int kWidth = 1906;'
  echo "$tree"
}

expect PASS "clean tree, vocabulary" "$vocabulary" "$(vocabulary_tree clean-vocabulary)"

# The kinds of literal ids a review planted: each one alone is refused.
vocabulary_plant() {  # vocabulary_plant NAME FILE LINE
  local tree
  tree=$(vocabulary_tree "vocabulary-$1")
  plant "$tree/$2" '#include "Bar/BarCommandIDs.h"'
  plant "$tree/$2" "$3"
  expect FAIL "vocabulary: $1" "$vocabulary" "$tree"
}
vocabulary_plant case-label Libraries/Bar/Src/Bar.cpp '    case 1906: return true;'
vocabulary_plant argument Libraries/Bar/Src/Bar.cpp '    Post(Tuvex::Command(1906));'
vocabulary_plant comparison Libraries/Bar/Src/Bar.cpp '    if (id != 1907) return;'
vocabulary_plant initialiser Libraries/Bar/Src/Bar.cpp '    const Tuvex::CommandID first{1906};'
vocabulary_plant stand-in-view Platform/Startup/Modules/Monitor/Src/MonitorView.cpp 'Send(1906);'
vocabulary_plant platform-view Handlers/PlatformViews/Monitor/Src/MonitorView.cpp 'Send(1906);'
vocabulary_plant test-file Libraries/Bar/Tests/BarTests.cpp '    EXPECT_EQ(bar.Last(), 1906u);'
vocabulary_plant no-telling-word Libraries/Bar/Src/Bar.cpp '    Post(Message(2151));'
vocabulary_plant bench bench/Bar/BarBench.cpp 'Run(1906);'
vocabulary_plant header Libraries/Bar/include/Bar/Bar.h 'inline constexpr int kDefault = 1906;'
vocabulary_plant after-block-comment Libraries/Bar/Src/Bar.cpp '/* a
   comment */ int x = 1906;'
vocabulary_plant annotation-without-reason Libraries/Bar/Src/Bar.cpp 'Post(1906);  // not-an-id:'
vocabulary_plant digit-separators Libraries/Bar/Src/Bar.cpp "Post(1'906);"

# A table beside any header makes it a vocabulary (the usage actions', say).
tree=$(vocabulary_tree vocabulary-usage-actions)
plant "$tree/Libraries/Baz/contract/Baz/BazUsageActions.def" 'CW_VOCABULARY_ID(kBazUsage, 1205)'
plant "$tree/Libraries/Baz/contract/Baz/BazUsageActions.h" '#pragma once'
plant "$tree/Libraries/Baz/Src/Baz.cpp" '#include <Baz/BazUsageActions.h>'
plant "$tree/Libraries/Baz/Src/Baz.cpp" 'Record(1205);'
expect FAIL "vocabulary: a header with its table beside it is one" "$vocabulary" "$tree"

tree=$(vocabulary_tree vocabulary-untabled)
plant "$tree/Libraries/Baz/include/Baz/BazCommandIDs.h" 'inline constexpr int kCmdBaz = 1;'
expect FAIL "vocabulary: a command vocabulary without its table" "$vocabulary" "$tree"

tree=$(vocabulary_tree vocabulary-code)
plant "$tree/Libraries/Bar/Src/Bar.cpp" 'Post(Tuvex::MakeCommandID("BaGo"));'
expect FAIL "vocabulary: a four-character code built by hand" "$vocabulary" "$tree"

# The list of literals found when the check began allows each line once, as
# it reads.
tree=$(vocabulary_tree vocabulary-known)
plant "$tree/Libraries/Bar/Src/Bar.cpp" '#include "Bar/BarCommandIDs.h"'
plant "$tree/Libraries/Bar/Src/Bar.cpp" '    Post(1906);'
plant "$tree/tools/check-vocabulary.known" 'Libraries/Bar/Src/Bar.cpp: Post(1906);'
expect PASS "vocabulary: a line the known list names" "$vocabulary" "$tree"
plant "$tree/Libraries/Bar/Src/Bar.cpp" '    Post(1906);'
expect FAIL "vocabulary: the same line once more than listed" "$vocabulary" "$tree"
tree=$(vocabulary_tree vocabulary-known-edited)
plant "$tree/Libraries/Bar/Src/Bar.cpp" '#include "Bar/BarCommandIDs.h"'
plant "$tree/Libraries/Bar/Src/Bar.cpp" '    Post(1907);'
plant "$tree/tools/check-vocabulary.known" 'Libraries/Bar/Src/Bar.cpp: Post(1906);'
expect FAIL "vocabulary: a listed line edited" "$vocabulary" "$tree"

expect PASS "the repository's vocabulary" "$vocabulary" "$repo"

# The stand-alone check (CW_CHECK_STANDALONE, tools/check-standalone.sh): a
# batched library whose second file leans on the first one's include builds,
# and only the check refuses it, whether it parses every file or only those a
# change since a base can have broken: the changed file itself, a changed
# header alone, or each file that includes a header which lost an include. A
# change elsewhere parses only what it touched.
standalone_project() {  # standalone_project NAME -> folder of a committed, batched project
  local project="$work/standalone-$1"
  plant "$project/CMakeLists.txt" 'cmake_minimum_required(VERSION 3.25)'
  plant "$project/CMakeLists.txt" 'project(Planted CXX)'
  plant "$project/CMakeLists.txt" 'set(CMAKE_CXX_STANDARD 20)'
  plant "$project/CMakeLists.txt" 'set(CW_BUILD_TESTS OFF)'
  plant "$project/CMakeLists.txt" 'set(CW_UNITY_BUILD ON)'
  plant "$project/CMakeLists.txt" 'set(CW_CHECK_STANDALONE ON CACHE BOOL "")'
  plant "$project/CMakeLists.txt" "list(APPEND CMAKE_MODULE_PATH \"$repo/cmake\")"
  plant "$project/CMakeLists.txt" 'include(CutwrightTargets)'
  plant "$project/CMakeLists.txt" 'cw_library(Planted SOURCES a.cpp b.cpp c.cpp)'
  plant "$project/CMakeLists.txt" 'cw_standalone_checks()'
  plant "$project/a.cpp" '#include <vector>'
  plant "$project/a.cpp" 'int A() { return int(std::vector<int>{1}.size()); }'
  plant "$project/b.cpp" '#include "g.h"'
  plant "$project/b.cpp" 'int B() { return int(std::vector<int>{1, 2}.size()); }'
  plant "$project/c.cpp" 'int C() { return 3; }'
  plant "$project/g.h" '#pragma once'
  plant "$project/g.h" '#include "h.h"'
  plant "$project/h.h" '#pragma once'
  plant "$project/h.h" '#include <vector>'
  plant "$project/.gitignore" 'build/'
  git -C "$project" init -q
  git -C "$project" add -A
  git -C "$project" -c user.name=check -c user.email=check@localhost commit -q -m base
  echo "$project"
}
standalone() {  # standalone PASS|FAIL NAME PROJECT BASE|all [OUTPUT-PATTERN]
  if ! { cmake -S "$3" -B "$3/build" -G Ninja && cmake --build "$3/build" --target Planted; } >"$work/out" 2>&1; then
    echo "FAILED: $2: the batched build failed" >&2
    sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
    return
  fi
  "$repo/tools/check-standalone.sh" -j 2 "$3/build" "$4" >"$work/out" 2>&1
  local rc=$? pattern=${5:-}
  [ "$1" = FAIL ] && pattern=${pattern:-b.cpp.*error}
  if { [ "$1" = PASS ] && [ $rc -ne 0 ]; } || { [ "$1" = FAIL ] && [ $rc -eq 0 ]; } ||
     { [ -n "$pattern" ] && ! grep -q "$pattern" "$work/out"; }; then
    echo "FAILED: $2: expected $1${pattern:+ and \"$pattern\"}, exit $rc" >&2
    sed 's/^/    /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}
project=$(standalone_project clean)
standalone PASS "stand-alone: files that include what they use" "$project" all "every batched source (3 files)"
standalone PASS "stand-alone: nothing changed since the base" "$project" HEAD "0 of 3"
echo 'int C2() { return 4; }' >>"$project/c.cpp"
standalone PASS "stand-alone: an unrelated file changed" "$project" HEAD "1 of 3"
project=$(standalone_project leaning)
sed -i 's|#include "g.h"|// <vector> comes from a.cpp|' "$project/b.cpp"
standalone FAIL "stand-alone: a file that leans on its batch neighbour's include" "$project" all
standalone FAIL "stand-alone: the same file, changed since the base" "$project" HEAD "b.cpp.*error"
project=$(standalone_project lost-include)
sed -i '/#include <vector>/d' "$project/h.h"
standalone FAIL "stand-alone: a header two levels down loses the include a file used" "$project" HEAD
project=$(standalone_project header-leaning)
sed -i '1i #include <string>' "$project/a.cpp"
plant "$project/h.h" 'inline std::string Name() { return "h"; }'
standalone FAIL "stand-alone: a changed header that uses what it does not include" "$project" HEAD "h.h.*error"

# On the main line (no base given, HEAD on main) the base is the commit
# tools/standalone-checked names: a file that lost an include in the first
# of two commits since then is parsed, though the last commit touched only
# another file; --record names a commit only once the check passed there.
commit() {  # commit PROJECT MESSAGE
  git -C "$1" add -A
  git -C "$1" -c user.name=check -c user.email=check@localhost commit -q -m "$2"
}
record() {  # record PROJECT COMMIT
  mkdir -p "$1/tools"
  printf '# the last commit that passed\n%s\n' "$2" >"$1/tools/standalone-checked"
  commit "$1" "Record the stand-alone check"
}
project=$(standalone_project two-commits)
git -C "$project" branch -q -M main
record "$project" "$(git -C "$project" rev-parse HEAD)"
sed -i 's|#include "g.h"|// <vector> comes from a.cpp|' "$project/b.cpp"
commit "$project" "b.cpp leans on a.cpp"
echo 'int C2() { return 4; }' >>"$project/c.cpp"
commit "$project" "c.cpp grows"
standalone PASS "stand-alone: the last commit alone misses the first one's fault" "$project" HEAD^1 "1 of 3"
standalone FAIL "stand-alone: a fault in the first of two commits since the recorded one" "$project" ""
"$repo/tools/check-standalone.sh" -j 2 --record "$project/build" >"$work/out" 2>&1
if [ $? -eq 0 ] || grep -q "recorded" "$work/out"; then
  echo "FAILED: stand-alone: --record recorded a commit that failed the check" >&2
  failures=$((failures + 1))
fi
record "$project" 0123456789abcdef0123456789abcdef01234567
standalone FAIL "stand-alone: a record this history does not hold parses everything" "$project" "" \
  "every batched source (3 files)"
sed -i 's|// <vector> comes from a.cpp|#include "g.h"|' "$project/b.cpp"
commit "$project" "b.cpp includes what it uses"
"$repo/tools/check-standalone.sh" -j 2 --record "$project/build" all >"$work/out" 2>&1
if [ $? -ne 0 ] || [ "$(grep -v '^#' "$project/tools/standalone-checked")" != "$(git -C "$project" rev-parse HEAD)" ]; then
  echo "FAILED: stand-alone: --record did not record the commit that passed" >&2
  sed 's/^/    /' "$work/out" >&2
  failures=$((failures + 1))
fi
commit "$project" "Record the stand-alone check"
standalone PASS "stand-alone: nothing changed since the recorded commit" "$project" "" "0 of 3"

[ $failures -eq 0 ] && echo "all checks behaved"
exit $((failures > 0))
