#!/bin/sh
# Runs one help-form flow: the local content server on 127.0.0.1 records each help request
# (tools/content_server.py --help-record) and answers it as asked; the app's site points at it
# and its connectivity probe at it (live) or at a closed port (dead). Afterwards the record must
# equal EXPECTED (JSON lines), or be empty for "-".
#   run_help_flow.sh STORYAPP SCRIPT ok|500|drop live|dead EXPECTED|- [more storyapp options]
set -eu
if [ $# -lt 5 ]; then
  echo "usage: run_help_flow.sh STORYAPP SCRIPT ok|500|drop live|dead EXPECTED|- [options]" >&2
  exit 2
fi
app="$1"
# The application folder is always named: the source tree's assets/.
appdir=$(cd "$(dirname "$0")/../../.." && pwd)/assets
script="$2"
answer="$3"
probe="$4"
expected="$5"
shift 5
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../content_server.sh"
record="$work/help.jsonl"
: >"$record"
start_content_server --help-record "$record" --help-answer "$answer"
case "$probe" in
  live) probe_url="http://127.0.0.1:$port/generate_204" ;;
  dead) probe_url="http://127.0.0.1:1/generate_204" ;;
  *) echo "run_help_flow: the probe is 'live' or 'dead'" >&2; exit 2 ;;
esac
printf '{"legal.siteUrl": "http://127.0.0.1:%s", "probe.addresses": ["%s"], "probe.timeoutMs": 2000}\n' \
  "$port" "$probe_url" >"$work/settings.json"
status=0
"$app" --headless --verbose --app-dir "$appdir" --strict --storage "$work/storage" --settings "$work/settings.json" \
  --script "$script" "$@" || status=$?
[ $status -eq 0 ] || exit $status
if [ "$expected" = "-" ]; then
  if [ -s "$record" ]; then
    echo "run_help_flow: the server got a help request it should not have:" >&2
    cat "$record" >&2
    exit 1
  fi
elif ! diff -u "$expected" "$record"; then
  echo "run_help_flow: the help requests the server got differ from $expected" >&2
  exit 1
fi
echo "run_help_flow: the server got the expected help requests"
exit 0
