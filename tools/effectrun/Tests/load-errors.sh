#!/usr/bin/env bash
# effectrun reports every plug-in that did not load, also when the effect it
# was asked for is there, and names each file once:
#   load-errors.sh EFFECTRUN PLUGIN.so
set -euo pipefail
effectrun=$1
plugin=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
ln -s "$plugin" "$folder/$(basename "$plugin")"
: >"$folder/Empty.so"
ln -s /dev/zero "$folder/Zero.so"
ln -s "$folder/Loop.so" "$folder/Loop.so"
stem=$(basename "$plugin" .so)
# The missing input stops the run after the plug-ins were scanned.
if "$effectrun" --plugins "$folder" "$stem" "$folder/missing.png" "$folder/out.png" 2>"$folder/errors"; then
  echo "effectrun succeeded without its input" >&2
  exit 1
fi
cat "$folder/errors"
for name in Empty Zero Loop; do
  line=$(grep -F "effectrun: skipped $folder/$name.so: " "$folder/errors") || {
    echo "no line for $name.so" >&2
    exit 1
  }
  if [ "$(grep -o -F "$folder/$name.so" <<<"$line" | wc -l)" -ne 1 ]; then
    echo "$name.so named more than once: $line" >&2
    exit 1
  fi
done
if grep -F "no effect" "$folder/errors"; then
  echo "the effect was there" >&2
  exit 1
fi
