#!/usr/bin/env bash
# The run command: installs what is missing, builds a release tree, starts the sample content
# server, then runs storyapp in a window when a display exists; without one it runs the headless
# demo script and says where its snapshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORYAPP_TESTS=OFF -DSTORYAPP_BENCH=OFF >/dev/null
cmake --build build/release --target storyapp -j "$jobs"
app="$root/build/release/src/storyapp"

# The sample content server (127.0.0.1 only) serves the stories that come as content packs, so
# a tap on such a story downloads it. Skipped when the caller brings settings of their own.
settings=()
headless_settings=()
case " $* " in
  *" --settings "*) ;;
  *)
    server_out=$(mktemp)
    python3 tools/content_server.py --port 0 --packs "$root/build/content-packs" --parent $$ \
      >"$server_out" 2>/dev/null &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true; rm -f "$server_out"' EXIT
    port=""
    for _ in $(seq 300); do
      port=$(sed -n 's/^PORT \([0-9][0-9]*\)$/\1/p' "$server_out")
      [ -n "$port" ] && break
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$port" ]; then
      # The same server answers the connectivity probe, serves the legal pages and the remote
      # configuration, so the demo takes those roads too.
      base="http://127.0.0.1:$port"
      printf '{"content.primaryHost": "%s", "content.fallbackHost": "%s", "ads.standIn": true, "probe.addresses": ["%s/generate_204"], "legal.siteUrl": "%s", "remoteConfig.url": "%s/remote-config.json", "promo.serverBase": "%s/"}\n' \
        "$base" "$base" "$base" "$base" "$base" "$base" >"$root/build/demo-settings.json"
      settings=(--settings "$root/build/demo-settings.json")
      # The headless demo hands no link to a browser: it traces what it would open.
      sed 's/}$/, "services.doubles": ["links"]}/' "$root/build/demo-settings.json" \
        >"$root/build/demo-headless-settings.json"
      headless_settings=(--settings "$root/build/demo-headless-settings.json")
      echo "sample content server on http://127.0.0.1:$port"
    else
      echo "the sample content server did not start; stories that come as packs cannot be downloaded"
    fi
    ;;
esac

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$app" --app-dir "$root/assets" "${settings[@]}" "$@" || status=$?
  # 3: the window could not be opened; fall through to the headless demo.
  if [ "$status" -ne 3 ]; then exit "$status"; fi
  echo "no window could be opened; running the headless demo instead"
fi

shots="$root/build/demo-shots"
rm -rf "$shots" "$root/build/demo-storage"
mkdir -p "$shots"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$app" --headless --app-dir "$root/assets" \
  --storage "$root/build/demo-storage" --script tests/fixtures/scripts/app_demo.txt \
  --shots "$shots" --trace "$shots/trace.log" "${headless_settings[@]}" "$@"
echo "headless demo finished; snapshots are in $shots:"
ls -1 "$shots"
