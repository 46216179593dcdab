#!/bin/sh
# Runs two flow scripts one after the other on the same storage folder (a first start, then the
# next one): run_twice.sh STORYAPP FIRST SECOND SHOTS [more storyapp options]
set -eu
app="$1"
first="$2"
second="$3"
shots="$4"
shift 4
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
"$app" --headless --strict --storage "$storage" --script "$first" --shots "$shots/first" "$@"
"$app" --headless --strict --storage "$storage" --script "$second" --shots "$shots/second" "$@"
