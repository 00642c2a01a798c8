#!/bin/sh
# Compiler launcher of the stand-alone checks (cw_standalone_checks): runs the
# compile command it is given as a syntax check only, then leaves an empty
# object file behind, so the build tool takes the file as checked until it or
# a header it includes changes.
out=
previous=
for arg in "$@"; do
  [ "$previous" = -o ] && out=$arg
  previous=$arg
done
"$@" -fsyntax-only || exit
[ -z "$out" ] || : >"$out"
