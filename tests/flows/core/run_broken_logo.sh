#!/bin/sh
# Runs one flow script on a copy of the application folder whose logo movie is broken (cut to
# half a JSON document), headless and strict, in a fresh storage folder:
#   run_broken_logo.sh STORYAPP SCRIPT APPDIR [more storyapp options]
set -eu
app="$1"
script="$2"
appdir="$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$appdir" "$work/app"
logo="$work/app/AppSWFs/AppLogo.json"
head -c 200 "$logo" >"$logo.cut" && mv "$logo.cut" "$logo"
mkdir "$work/storage"
"$app" --headless --verbose --strict --app-dir "$work/app" --storage "$work/storage" --script "$script" "$@"
