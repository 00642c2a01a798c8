#!/usr/bin/env bash
# The layering rules a build does not check by itself:
#   1. test-only headers (a Testing/ folder) are included only by tests in
#      the system's code: files in Tests/ folders (a library's shared fixtures
#      sit in its Tests/Support/) and the test-only libraries under
#      Libraries/Testing/;
#   2. the platform stand-ins (Platform/) include no header of the system's
#      own libraries, except the composition root (Platform/Startup's Src/,
#      Editor/ and Tests/: the start-up code that puts the editor together)
#      and Platform/Tesk/UI (the timecode records that derive from the UI
#      controls library's), which are built on them. Views that are built on
#      the system belong under Handlers/, as Handlers/PlatformViews. The
#      system's include prefixes are the folders directly
#      under its public include folders (include/, and contract/ for
#      header-only contracts), so a new library is covered as it is added.
# Exits 1 and lists the offending lines when a rule is broken.
#   tools/check-layering.sh [--root DIR]   (default: the repository)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="${2:?--root needs a folder}"; shift 2 ;;
    *) echo "usage: $0 [--root DIR]" >&2; exit 2 ;;
  esac
done
cd "$root" || exit 2

system_folders=()
for folder in Frontend Libraries Handlers Plugins; do
  [ -d "$folder" ] && system_folders+=("$folder")
done
sources=(--include='*.cpp' --include='*.h' --include='*.hpp')
status=0

report() {
  echo "$1" >&2
  echo "$2" >&2
  status=1
}

# 1. Test-only headers outside tests.
if [ ${#system_folders[@]} -gt 0 ] &&
  offenders=$(grep -rnE "${sources[@]}" '^\s*#\s*include\s*[<"]([^">]*/)?[Tt]esting/' "${system_folders[@]}" |
    grep -vE '^([^:]*/Tests/|Libraries/Testing/)'); then
  report "Test-only headers included outside tests:" "$offenders"
fi

# 2. The platform including the system's headers.
mapfile -t prefixes < <(
  [ ${#system_folders[@]} -gt 0 ] &&
    find "${system_folders[@]}" -name Tests -prune -o -type d -print |
    grep -E '/(include|contract)/[^/]+$' | sed 's|.*/||' | sort -u)
if [ ${#prefixes[@]} -gt 0 ] && [ -d Platform ]; then
  alternatives=$(printf '%s|' "${prefixes[@]}")
  pattern="^\s*#\s*include\s*[<\"](${alternatives%|})/"
  if offenders=$(grep -rnE "${sources[@]}" "$pattern" Platform |
      grep -vE '^Platform/(Startup/(Src|Editor|Tests)|Tesk/UI)/'); then
    report "Platform code including the system's headers (only the composition root in Platform/Startup and Platform/Tesk/UI may):" "$offenders"
  fi
fi

exit $status
