#!/bin/sh
# Runs one flow script on the storyapp binary headless, in a fresh storage folder that is
# removed afterwards: run_flow.sh STORYAPP SCRIPT [more storyapp options]
# Every trace line goes to the output (--verbose), where the flows' FAIL_REGULAR_EXPRESSION looks.
set -eu
app="$1"
# The application folder is always named: the source tree's assets/.
appdir=$(cd "$(dirname "$0")/../.." && pwd)/assets
script="$2"
shift 2
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
"$app" --headless --verbose --app-dir "$appdir" --strict --storage "$storage" --script "$script" "$@"
