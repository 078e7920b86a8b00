#!/bin/sh
# Copies the upload script where the program's publish window runs it:
# ~/kestruma/scripts/publish-onda-presets.mjs
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target="$HOME/kestruma/scripts"
mkdir -p "$target"
tmp=$(mktemp "$target/.publish-onda-presets.XXXXXX")
cp "$here/publish-onda-presets.mjs" "$tmp"
chmod 0644 "$tmp"
mv "$tmp" "$target/publish-onda-presets.mjs"
echo "installed $target/publish-onda-presets.mjs"
