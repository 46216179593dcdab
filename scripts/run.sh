#!/usr/bin/env bash
# The run command: installs what is missing, builds a release tree, then runs storyapp in a
# window when a display exists; without one it runs the headless demo script and says where
# its snapshots are.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORYAPP_TESTS=OFF -DSTORYAPP_BENCH=OFF >/dev/null
cmake --build build/release --target storyapp -j "$jobs"
app="$root/build/release/src/storyapp"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  status=0
  "$app" --app-dir "$root/assets" "$@" || status=$?
  # 3: the window could not be opened; fall through to the headless demo.
  if [ "$status" -ne 3 ]; then exit "$status"; fi
  echo "no window could be opened; running the headless demo instead"
fi

shots="$root/build/demo-shots"
rm -rf "$shots" "$root/build/demo-storage"
mkdir -p "$shots"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$app" --headless --app-dir "$root/assets" \
  --storage "$root/build/demo-storage" --script tests/fixtures/scripts/app_demo.txt \
  --shots "$shots" --trace "$shots/trace.log" "$@"
echo "headless demo finished; snapshots are in $shots:"
ls -1 "$shots"
