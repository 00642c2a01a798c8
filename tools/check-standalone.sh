#!/usr/bin/env bash
# Checks that the batched sources of a build tree configured with
# CW_CHECK_STANDALONE compile on their own: each is parsed alone with its
# target's flags (the T_standalone targets of cmake/CutwrightTargets.cmake).
#   check-standalone.sh [-j N] [--record] BUILD_DIR [BASE | all]
# Parsing all of them costs about twice the batched build, so by default only
# the sources whose stand-alone compile a change since BASE can have broken
# are parsed: a tree whose every source compiled alone at BASE then still
# does. BASE defaults to where HEAD left the main line (its merge base with
# origin/main or main). On the main line itself, or without either, it is the
# last commit known to pass this check, which tools/standalone-checked names:
# however many commits came since, every one of them is covered. Uncommitted
# and untracked files count as changed. With `all`, or when no base is found
# (no record, a record this history does not hold, a clone without that
# history), every source is parsed.
#
# --record: when the check passes on a tree with nothing uncommitted, and it
# parsed everything or what changed since the recorded commit, it writes
# HEAD into tools/standalone-checked, to be committed (the lead does before
# landing: CI runs on a clean clone and records nothing itself). A commit
# that is not recorded costs only time: the next check covers it again.
#
# What a change can break:
# - a source file changed or added: that file;
# - a header changed: the header itself, parsed alone with the flags of a
#   target that includes it (a header that starts to use what it does not
#   include fails there, whatever its includers included before it);
# - a header that lost an include, a macro, a using-declaration, a typedef,
#   a class, struct, union or enum (declaration or definition) or a constant:
#   every source that includes it, directly or not, since any of them may
#   have used what it lost while a batch neighbour still provides it. The
#   batched build's dependency records (ninja -t deps) say which those are.
# Not looked at: a change of compile flags alone, and a function declaration
# moved out of a header; run `all` after one.
set -euo pipefail

jobs=$(nproc)
record=
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --record) record=1; shift ;;
    *) break ;;
  esac
done
build="${1:?usage: $0 [-j N] [--record] BUILD_DIR [BASE | all]}"
base="${2:-}"
build=$(cd "$build" && pwd)
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if ! grep -q '^CW_CHECK_STANDALONE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "check-standalone: $build was not configured with -DCW_CHECK_STANDALONE=ON" >&2
  exit 2
fi

# Each checked source and its check's object, from the stand-alone targets'
# build statements: "build OBJECT: CXX_COMPILER__T_standalone_Debug SOURCE || ...".
checks=$(awk '$1 == "build" && $3 ~ /^CXX_COMPILER__.*_standalone_/ { sub(/:$/, "", $2); print $4, $2 }' \
  "$build/build.ninja")
if [ -z "$checks" ]; then
  echo "check-standalone: no batched sources to check"
  exit 0
fi

git_() { git -C "$source" "$@"; }
record_file="$source/tools/standalone-checked"
# The commit the record names, when this history holds it (empty otherwise).
recorded_commit() {
  local named
  named=$(grep -m1 -E '^[0-9a-f]{40}$' "$record_file" 2>/dev/null) || return 0
  if git_ merge-base --is-ancestor "$named" HEAD 2>/dev/null; then
    echo "$named"
  else
    echo "check-standalone: $named, named in tools/standalone-checked, is not in this history" >&2
  fi
}
if [ -n "$record" ] && [ -n "$(git_ status --porcelain --untracked-files=normal 2>/dev/null)" ]; then
  echo "check-standalone: --record needs a tree with nothing uncommitted (what passed must be HEAD)" >&2
  exit 2
fi
recorded=
if [ -z "$base" ] || [ -n "$record" ]; then recorded=$(recorded_commit); fi
if [ -z "$base" ]; then
  # The nearest of the candidates (a stale origin/main gives an older one).
  for main in main origin/main; do
    git_ rev-parse -q --verify "$main^{commit}" >/dev/null 2>&1 || continue
    candidate=$(git_ merge-base HEAD "$main" 2>/dev/null) || continue
    if [ -z "$base" ] || git_ merge-base --is-ancestor "$base" "$candidate"; then
      base=$candidate
    fi
  done
  # On the main line, HEAD's first parent would cover only the last of the
  # commits a submission brings: the record covers them all.
  if [ -z "$base" ] || [ "$base" = "$(git_ rev-parse HEAD 2>/dev/null)" ]; then
    base=$recorded
    [ -n "$base" ] || echo "check-standalone: no recorded commit that passed this check; parsing everything" >&2
  fi
  [ -n "$base" ] || base=all
elif [ "$base" != all ] && ! git_ rev-parse -q --verify "$base^{commit}" >/dev/null 2>&1; then
  echo "check-standalone: no commit $base" >&2
  exit 2
fi
if [ -n "$record" ] && [ "$base" != all ] && [ "$(git_ rev-parse "$base")" != "$recorded" ]; then
  echo "check-standalone: --record needs the check since the recorded commit, or all (the base is $base)" >&2
  exit 2
fi
# Called with the check's outcome once it is known.
finish() {
  if [ "$1" = 0 ] && [ -n "$record" ]; then
    head=$(git_ rev-parse HEAD)
    {
      echo "# The last commit whose every batched source compiled on its own, written by"
      echo "# tools/check-standalone.sh --record; the check on the main line parses what"
      echo "# changed since it. Commit it as it is."
      echo "$head"
    } >"$record_file"
    echo "check-standalone: recorded $(git_ rev-parse --short HEAD) in tools/standalone-checked"
  fi
  exit "$1"
}

if [ "$base" = all ]; then
  objects=$(cut -d' ' -f2 <<<"$checks")
  echo "check-standalone: every batched source ($(wc -l <<<"$objects") files)"
  # -k 0: every file that fails, not only the first.
  status=0
  # shellcheck disable=SC2086
  ninja -C "$build" -j "$jobs" -k 0 $objects || status=1
  finish $status
else
  top=$(git_ rev-parse --show-toplevel)
  changed=$({
    git_ diff --name-only --no-renames "$base" --
    git_ ls-files --others --exclude-standard --full-name
  } | sort -u | sed "s|^|$top/|")

  scratch="$build/standalone-check"
  rm -rf "$scratch"
  mkdir -p "$scratch/headers"
  wanted="$scratch/sources"
  # Changed sources.
  grep -Fx -f <(cut -d' ' -f1 <<<"$checks") <<<"$changed" >"$wanted" || true

  # Changed headers, each under its absolute path and the one relative to the
  # build folder (the batched build's dependency records use either), then
  # every batch whose record names one.
  { grep -E '\.(h|hh|hpp|hxx|inl)$' <<<"$changed" || true; } | while IFS= read -r header; do
    [ -f "$header" ] || continue
    printf '%s\t%s\n' "$header" "$header"
    printf '%s\t%s\n' "$(realpath -m --relative-to="$build" "$header")" "$header"
  done >"$scratch/header-names"
  : >"$scratch/header-batches"
  : >"$scratch/batch-sources"
  if [ -s "$scratch/header-names" ]; then
    ninja -C "$build" -t deps | awk -F'\t' '
      NR == FNR { header[$1] = $2; next }
      /^[^ ]/ { split($0, f, ":"); object = f[1]; next }
      { dep = $0; sub(/^ +/, "", dep) }
      (dep in header) { print header[dep] "\t" object }' "$scratch/header-names" - >"$scratch/header-batches"
  fi
  # The sources of each batch: the "#include "/path/source.cpp"" lines of its
  # unity file.
  if [ -s "$scratch/header-batches" ]; then
    awk '$1 == "build" && $4 ~ /\/Unity\/unity_[^\/]*\.(c|cxx)$/ { sub(/:$/, "", $2); print $2, $4 }' "$build/build.ninja" |
      while read -r object unity; do
        [ "${unity#/}" = "$unity" ] && unity="$build/$unity"
        sed -n "s|^#include \"\(.*\)\"$|$object\t\1|p" "$unity"
      done >"$scratch/batch-sources"
  fi

  lost='^-[[:space:]]*(#[[:space:]]*(include|define)([^A-Za-z_0-9]|$)|using[[:space:]]|typedef[[:space:]]|namespace[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*=|(template[[:space:]]*<.*>[[:space:]]*)?(class|struct|union|enum)[[:space:]]+[A-Za-z_]|(inline[[:space:]]+)?(constexpr|extern)[[:space:]])'
  # Per changed header that a batch includes: a source of that batch and its
  # check's object, whose flags the header is parsed with alone.
  awk -F'\t' 'FILENAME == ARGV[1] { split($0, f, " "); object[f[1]] = f[2]; next }
              FILENAME == ARGV[2] { if (!($1 in first)) first[$1] = $2; next }
              ($2 in first) && !($1 in done) && (first[$2] in object) { done[$1] = 1; print $1, first[$2], object[first[$2]] }' \
    <(echo "$checks") "$scratch/batch-sources" <(sort -u "$scratch/header-batches") >"$scratch/header-includers"
  headers=0
  widened=0
  : >"$scratch/header-checks"
  : >"$scratch/widened"
  while read -r header source_file object; do
    headers=$((headers + 1))
    echo "#include \"$header\"" >"$scratch/headers/$headers.cpp"
    echo "$headers $source_file $object" >>"$scratch/header-checks"
  done <"$scratch/header-includers"
  # The headers whose diff removes such a line ("diff --git a/PATH b/PATH"
  # starts each file's part).
  if [ -s "$scratch/header-batches" ]; then
    # shellcheck disable=SC2046
    git_ diff --no-renames "$base" -- $(cut -f1 "$scratch/header-batches" | sort -u) |
      awk -v top="$top/" -v lost="$lost" '
        /^diff --git / { file = top substr($4, 3); next }
        /^--- / { next }
        $0 ~ lost && !(file in seen) { seen[file] = 1; print file }' >"$scratch/widened"
    widened=$(grep -c . "$scratch/widened" || true)
  fi
  if [ "$widened" -gt 0 ]; then
    awk -F'\t' 'FILENAME == ARGV[1] { widened[$1] = 1; next }
                FILENAME == ARGV[2] { if ($1 in widened) batch[$2] = 1; next }
                $1 in batch { print $2 }' "$scratch/widened" "$scratch/header-batches" "$scratch/batch-sources" >>"$wanted"
  fi
  # Each header's command is its includer's, on the header's own file.
  if [ "$headers" -gt 0 ]; then
    # shellcheck disable=SC2046
    ninja -C "$build" -t commands -s $(cut -d' ' -f3 "$scratch/header-checks" | sort -u) >"$scratch/commands"
    while read -r n source_file object; do
      command=$(grep -F -m1 -- " -o $object " "$scratch/commands")
      command=${command//"$source_file"/"$scratch/headers/$n.cpp"}
      command=${command//"$object"/"standalone-check/headers/$n.o"}
      printf '%s\n' "$command" >"$scratch/headers/$n.sh"
    done <"$scratch/header-checks"
  fi

  objects=$(sort -u "$wanted" | awk 'NR == FNR { object[$1] = $2; next } ($1 in object) { print object[$1] }' \
    <(echo "$checks") -)
  echo "check-standalone: since $(git_ rev-parse --short "$base"):" \
    "$(grep -c . <<<"$objects" || true) of $(wc -l <<<"$checks") batched sources" \
    "(changed, or including one of $widened headers that lost an include or a declaration)," \
    "$headers changed headers alone"
  failed=0
  if [ "$headers" -gt 0 ]; then
    # shellcheck disable=SC2016
    ls "$scratch/headers/"*.sh | xargs -P "$jobs" -n 1 sh -c 'cd "$0" && sh "$1" || {
      echo "check-standalone: $(sed -n "s/^#include //p" "${1%.sh}.cpp") does not compile on its own" >&2; exit 1; }' "$build" ||
      failed=1
  fi
  if [ -n "$objects" ]; then
    # shellcheck disable=SC2086
    ninja -C "$build" -j "$jobs" -k 0 $objects || failed=1
  fi
  finish $failed
fi

