#!/usr/bin/env bash
# Refuses command ids and guided-edit step numbers spelled as literals in the
# system's code and its tests: they belong in the vocabulary headers.
#   1. A vocabulary header is a header with a table of the same name beside it
#      (Workspace/CommandIDs.h and Workspace/CommandIDs.def), plus the step
#      header GEStepIDs.h, which lists itself in its own shape. Every
#      *CommandIDs.h must have its table, so a new vocabulary cannot slip by.
#   2. In every source file of the tree (every folder: the platform's stand-in
#      views and the tests too) that includes a vocabulary header, any decimal
#      literal of four or more digits is reported, wherever it stands: a case
#      label, an argument, a comparison, an initialiser. Comments and strings
#      are no code. Not reported, as they are no ids:
#        - an operand of *, / or %: ids are never scaled, quantities are
#          (3600 * 1000, size / 1024);
#        - a class's own control and timer ids, defined as constants named
#          so (constexpr int kSliderID = 10004;, kFadeTimer): no commands;
#        - a line that says why with "// not-an-id: <why>" (a width, a year);
#        - for now, the lines tools/check-vocabulary.known lists, each once as
#          it reads (the literals found when this check began); entries no
#          longer found are named on stderr, to be removed.
#   3. Four-character codes built by hand (MakeCommandID("…"), Command("…"),
#      '…' literals, characters shifted by 24) outside the vocabularies,
#      except a header naming a view's own command (inline constexpr
#      … kCommand_Go = MakeCommandID("BBgo");): the name is what its users spell.
# Prints each offender as file:line and exits 1 when there is any.
#   tools/check-vocabulary.sh [--root DIR]   (default: the repository)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
while [ $# -gt 0 ]; do
  case "$1" in
    --root) root="${2:?--root needs a folder}"; shift 2 ;;
    *) echo "usage: $0 [--root DIR]" >&2; exit 2 ;;
  esac
done
cd "$root" || exit 2

# Vocabularies that list themselves without a table beside them.
self_listed='GEStepIDs.h'

known="tools/check-vocabulary.known"

status=0
report() { while IFS= read -r line; do [ -n "$line" ] && { echo "$line"; status=1; }; done; }

mapfile -t sources < <(find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f \
  \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) -print | sed 's|^\./||' | sort)

# 1. The vocabulary headers.
mapfile -t tables < <(find . \( -name 'build*' -o -name '.?*' \) -prune -o -type f -name '*.def' -print |
  sed 's|^\./||; s|\.def$|.h|')
mapfile -t vocabularies < <(
  { printf 'table %s\n' "${tables[@]}"; printf 'source %s\n' "${sources[@]}"; } | awk -v self=" $self_listed " '
    $1 == "table" { tabled[$2] = 1; next }
    $2 ~ /\.h$/ {
      name = $2; sub(/.*\//, "", name)
      if (($2 in tabled) || index(self, " " name " ")) print $2
      else if (name ~ /CommandIDs\.h$/) print "untabled " $2
    }')
for entry in "${vocabularies[@]}"; do
  if [[ "$entry" == "untabled "* ]]; then
    file=${entry#untabled }
    echo "$file: a command vocabulary without its table: add ${file%.h}.def"
    status=1
  fi
done
mapfile -t vocabularies < <(printf '%s\n' "${vocabularies[@]}" | grep -v '^untabled ')
if [ ${#vocabularies[@]} -eq 0 ]; then
  [ $status -ne 0 ] && echo "check-vocabulary: see above" >&2
  exit $status
fi

# 2. Literals in the files that include a vocabulary.
names=$(printf '%s\n' "${vocabularies[@]}" | sed 's|.*/||; s/\./\\./g' | sort -u | paste -sd'|')
mapfile -t users < <(printf '%s\n' "${sources[@]}" | grep -vxFf <(printf '%s\n' "${vocabularies[@]}") |
  tr '\n' '\0' | xargs -0 -r grep -lE "^\s*#\s*include\s*[\"<]([^\">]*/)?($names)[\">]" /dev/null)

# Prints file:line: text for each decimal literal of four or more digits that
# is code, is no operand of * / %, and stands on no line marked not-an-id.
read -r -d '' scanner <<'PERL'
use strict; use warnings;
for my $file (@ARGV) {
  open(my $fh, '<', $file) or next;
  my $text = do { local $/; <$fh> };
  close $fh;
  my @lines = split /\n/, $text, -1;
  my $line = 1;
  my @tokens;  # [kind, text, line]
  my %reported;
  while ($text =~ m{\G(?:
      (\n) |
      (//[^\n]*) |
      (/\*.*?\*/) |
      ((?:u8|[uUL])?R"([^(\s]*)\(.*?\)\5") |
      ((?:u8|[uUL])?"(?:\\.|[^"\\\n])*") |
      ((?:u8|[uUL])?'(?:\\.|[^'\\\n])*') |
      ([A-Za-z_][A-Za-z_0-9]*) |
      (\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.]|'(?=[0-9A-Za-z]))*) |
      ([ \t\r\f\v]+) |
      (.)
    )}gxs) {
    if (defined $1) { $line++; next; }
    if (defined $2 or defined $10) { next; }
    my $skipped = $3 // $4 // $6 // $7;
    if (defined $skipped) { $line += () = $skipped =~ /\n/g; push @tokens, ['text', '', $line]; next; }
    if (defined $8) { push @tokens, ['name', $8, $line]; next; }
    if (defined $9) { push @tokens, ['number', $9, $line]; next; }
    push @tokens, ['mark', $11, $line];
  }
  for my $i (0 .. $#tokens) {
    my ($kind, $t, $at) = @{$tokens[$i]};
    next unless $kind eq 'number' && $t =~ /^[1-9][0-9']*[uUlLzZ]*$/;
    (my $digits = $t) =~ s/[^0-9]//g;
    next if length($digits) < 4;
    my $before = $i > 0 ? $tokens[$i - 1][1] : '';
    my $after = $i < $#tokens ? $tokens[$i + 1][1] : '';
    next if $before =~ m{^[*/%]$} || $after =~ m{^[*/%]$};
    my $source = $lines[$at - 1];
    next if $source =~ m{//\s*not-an-id:\s*\S};
    next if $source =~ m{^\s*(?:static\s+)?(?:inline\s+)?constexpr\s+(?:int|std::u?int32_t)\s+k\w*(?:I[Dd]|Timer|TimerI[Dd])\s*=\s*\Q$t\E\s*;};
    print "$file:$at: $source\n" unless $reported{"$file:$at"}++;
  }
}
PERL
if [ ${#users[@]} -gt 0 ]; then
  report < <(perl -e "$scanner" "${users[@]}" | sed -E 's/: +/: /' |
    awk -v known="$known" '
      BEGIN { while ((getline entry < known) > 0) if (entry !~ /^(#|$)/) allowed[entry]++ }
      { key = $0; sub(/:[0-9]+: /, ": ", key); if (allowed[key]-- > 0) next; print }
      END { for (entry in allowed) if (allowed[entry] > 0) print "no longer found, remove from " known ": " entry > "/dev/stderr" }')
fi

# 3. Four-character codes built by hand, outside the vocabularies. Files that
# may spell codes that are no commands: error codes, pixel formats,
# effect-plug-in tags, the platform's own stand-ins (their formats and chunk
# tags), and the steps panel's texts (which quote four-letter words such as
# 'Bold' and 'Edit'), with the tests that compare the guided edits' texts.
allow='^(Libraries/Coachline/Src/StepsInfoLists\.cpp|Libraries/Coachline/Tests/(StepsInfoPanelTests|StepTextTests|StartOrderTests)\.cpp|Libraries/Coachline/Src/VideoTitleTexts\.h|Libraries/Widgetry/Src/HSLRangeMath\.h|Plugins/Effects/.*|Frontend/Startup/Brakka/include/Brakka/ErrCode\.h)$'
mapfile -t coded < <(printf '%s\n' "${sources[@]}" | grep -vxFf <(printf '%s\n' "${vocabularies[@]}") |
  grep -vE '^Platform/([^S]|S[^t]|St[^a])' | grep -vE "$allow")
if [ ${#coded[@]} -gt 0 ]; then
  report < <(printf '%s\0' "${coded[@]}" | xargs -0 -r grep -nE \
    'MakeCommandID\("|(^|[^A-Za-z_])(Code|Command)\("|'"'"'.'"'"'\)? *<< *24|'"'"'[A-Za-z ]{4}'"'"'' /dev/null |
    grep -vE ':[0-9]+:\s*//' |
    grep -vE '^[^:]*\.h:[0-9]+:\s*inline constexpr [A-Za-z:]+ k[A-Za-z_0-9]+ = (Tuvex::)?MakeCommandID\("[^"]{1,4}"\);$')
fi

if [ "$status" -ne 0 ]; then
  echo "check-vocabulary: literal command ids or step numbers above; use the names of the vocabulary headers" >&2
fi
exit "$status"
