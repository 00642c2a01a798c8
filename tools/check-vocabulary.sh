#!/usr/bin/env bash
# Refuses command ids and guided-edit step numbers spelled as literals in the
# system's code and its tests: they belong in the vocabulary headers. Looks for
#   - four-character codes built by hand (MakeCommandID("…"), Command("…"), << 24 shifts),
#   - the decimal values the headers define, on lines that speak of commands or steps.
# Prints each offender as file:line and exits 1 when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

headers=(
  Platform/Tuvex/include/Tuvex/StandardCommandIDs.h
  Libraries/WorkspacesUI/Workspace/include/Workspace/CommandIDs.h
  Libraries/WorkspacesUI/SharedPanes/include/SharedPanes/SharedPanesCommandIDs.h
  Handlers/Storyrail/include/StoryrailBay/StoryrailCommandIDs.h
  Libraries/CoachMarks/contract/CoachMarks/GECommandIDs.h
  Libraries/CoachMarks/contract/CoachMarks/GEStepIDs.h
)
roots=(Frontend Libraries Handlers Plugins Platform/Startup/Src Platform/Startup/Editor)
# Files that may spell codes: the vocabularies, and four-character codes that
# are no commands (error codes, pixel formats, effect-plug-in tags), and the
# vocabulary's own table test, and the steps panel's texts (which quote
# four-letter words such as 'Bold' and 'Edit').
allow='(CommandIDs\.h$|GEStepIDs\.h$|Coachline/Src/StepsInfoLists\.cpp$|Coachline/Src/VideoTitleTexts\.h$|Brakka/include/Brakka/ErrCode\.h$|Widgetry/Src/HSLRangeMath\.h$|Plugins/Effects/|/Tests/CommandVocabularyTests\.cpp$)'

files=$(grep -rlE --include='*.h' --include='*.cpp' . "${roots[@]}" | grep -vE "$allow" || true)
status=0

report() { while IFS= read -r line; do [ -n "$line" ] && { echo "$line"; status=1; }; done; }

# Hand-made four-character codes.
report < <(echo "$files" | xargs -r grep -nE \
  'MakeCommandID\("|(^|[^A-Za-z_])(Code|Command)\("|<< *24\) *\| *\(|'"'"'[A-Za-z ]{4}'"'"'' /dev/null \
  | grep -vE ':[0-9]+:\s*//' || true)

# Decimal ids the command headers define, on lines about commands, and step
# numbers on lines about steps. Three-digit values are too common to tell apart.
literal() {  # the values of the given headers, as one alternation
  grep -hoE '= [0-9]{4,};|\{[0-9, ]+\};' "$@" | grep -oE '[0-9]{4,}' | sort -u | paste -sd'|'
}
find_values() {  # files, values, context
  report < <(echo "$1" | xargs -r grep -nE "(^|[^0-9A-Za-z_.])($2)([^0-9A-Za-z_.]|$)" /dev/null \
    | grep -E "$3" | grep -vE ':[0-9]+:\s*//' | grep -vE "$local_vocabulary" || true)
}
# A class may name its own controls' command ids (static constexpr kXCommand = …).
local_vocabulary='static constexpr [A-Za-z_:0-9]+ k[A-Za-z0-9_]+(Command|ID) = [0-9]+;'
find_values "$files" "$(literal "${headers[@]:0:5}")" \
  '[Cc]ommand|[Cc]md|case |ObeyCommand|SyncWorkspaceButtons|GetButtonScreenRect|ShowPanel\('
# Steps only where guided edits are spoken of: "step" means other things elsewhere.
guided=$(echo "$files" | xargs -r grep -lE 'CoachMarks|GuidedEdit|GE::|Workflow' /dev/null || true)
find_values "$guided" "$(literal "${headers[5]}")" '[Ss]tep'

if [ "$status" -ne 0 ]; then
  echo "check-vocabulary: literal command ids or step numbers above; use the names of the vocabulary headers" >&2
fi
exit "$status"
