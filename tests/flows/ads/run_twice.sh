#!/bin/sh
# Runs two flow scripts one after the other on the same storage folder (a first start, then the
# next one): run_twice.sh STORYAPP FIRST SECOND SHOTS [more storyapp options]
set -eu
app="$1"
# The application folder is always named: the source tree's assets/.
appdir=$(cd "$(dirname "$0")/../../.." && pwd)/assets
first="$2"
second="$3"
shots="$4"
shift 4
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
"$app" --headless --verbose --app-dir "$appdir" --strict --storage "$storage" --script "$first" --shots "$shots/first" "$@"
"$app" --headless --verbose --app-dir "$appdir" --strict --storage "$storage" --script "$second" --shots "$shots/second" "$@"
