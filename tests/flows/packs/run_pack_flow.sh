#!/bin/sh
# Runs one content-pack flow: starts the local content server on 127.0.0.1 with a temporary
# packs folder, points the app's primary and fallback story hosts at it (or at a dead host),
# runs storyapp headless and strict on the script in a fresh storage folder, then stops the
# server and removes the temporary folders. Exits with the app's status.
#   run_pack_flow.sh STORYAPP SCRIPT PRIMARY FALLBACK [more storyapp options]
# PRIMARY and FALLBACK are "live" (the local server) or "dead" (a closed port on loopback).
set -eu
if [ $# -lt 4 ]; then
  echo "usage: run_pack_flow.sh STORYAPP SCRIPT live|dead live|dead [options]" >&2
  exit 2
fi
app="$1"
# The application folder is always named: the source tree's assets/, or STORYAPP_APP_DIR (an
# installed one).
appdir=${STORYAPP_APP_DIR:-$(cd "$(dirname "$0")/../../.." && pwd)/assets}
script="$2"
primary="$3"
fallback="$4"
shift 4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../content_server.sh"
start_content_server

host_for() {
  case "$1" in
    live) echo "http://127.0.0.1:$port" ;;
    dead) echo "http://127.0.0.1:1" ;;
    *) echo "run_pack_flow: a host is 'live' or 'dead', not '$1'" >&2; exit 2 ;;
  esac
}
primary_url=$(host_for "$primary")
fallback_url=$(host_for "$fallback")
# PACK_FLOW_ADS_STANDIN=1 shows adverts through the visible stand-in, as the run command does.
ads=""
[ "${PACK_FLOW_ADS_STANDIN:-0}" = 1 ] && ads=', "ads.standIn": true'
# The live server also answers the connectivity probe, serves the legal pages and the remote
# configuration (REMOTE_CONFIG: a variant such as "purple"; the red layout by default).
live="http://127.0.0.1:$port"
config="$live/remote-config.json"
[ -n "${REMOTE_CONFIG:-}" ] && config="$live/remote-config/$REMOTE_CONFIG.json"
# PACK_FLOW_EXTRA: more settings (JSON members; "@PORT@" stands for the server's port).
extra=""
[ -n "${PACK_FLOW_EXTRA:-}" ] && extra=", $(printf '%s' "$PACK_FLOW_EXTRA" | sed "s/@PORT@/$port/g")"
printf '{"content.primaryHost": "%s", "content.fallbackHost": "%s"%s%s, "probe.addresses": ["%s/generate_204"], "legal.siteUrl": "%s", "remoteConfig.url": "%s"}\n' \
  "$primary_url" "$fallback_url" "$ads" "$extra" "$live" "$live" "$config" >"$work/settings.json"
echo "run_pack_flow: content server on port $port; primary $primary_url, fallback $fallback_url"

status=0
"$app" --headless --verbose --app-dir "$appdir" --strict --storage "$work/storage" --settings "$work/settings.json" \
  --script "$script" "$@" || status=$?
exit $status
