#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with the address and
# undefined-behaviour sanitizers, runs every test; then builds the app in a folder outside the
# source tree, runs its host tests and first flows there, installs it into a temporary prefix
# and runs the installed binary on the demo script; then runs each fuzz target briefly.
# FUZZ_SECONDS (default 60) sets how long each fuzz target runs; 0 skips fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORYAPP_SANITIZE=ON >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build/asan && ctest --output-on-failure -j "$jobs")

# Out of the tree: a plain release build of the app, its host tests and two flows, in a
# temporary folder (ccache, when the caller sets it up, keeps this quick); then `cmake --install`
# into a temporary prefix, and the installed binary, which finds its installed application
# folder by itself, runs the demo script against the sample content server.
root=$(pwd)
outside=$(mktemp -d)
trap 'rm -rf "$outside"' EXIT
cmake -S . -B "$outside/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTORYAPP_BENCH=OFF \
  -DCMAKE_INSTALL_PREFIX="$outside/prefix" >/dev/null
# The folder's name changes from run to run: ccache is told not to hash it.
CCACHE_NOHASHDIR=1 cmake --build "$outside/build" -j "$jobs" --target storyapp storyapp_demo test_platform_host
(cd "$outside/build" && ctest --output-on-failure -j "$jobs" \
  -R '^(test_platform_host|flow_first_start_phone_en|flow_back_on_home_exits)$')
cmake --install "$outside/build" >/dev/null
installed="$outside/prefix"
for f in bin/storyapp share/storyapp/settings.json share/storyapp/AppXMLs/MainButtons.xml \
    share/applications/storyapp.desktop share/icons/hicolor/256x256/apps/storyapp.png; do
  [ -e "$installed/$f" ] || { echo "cmake --install did not make $f"; exit 1; }
done
(cd / && SDL_AUDIODRIVER=dummy "$installed/bin/storyapp" --headless --storage "$outside/storage" \
  --script "$root/tests/flows/scripts/back_on_home.txt" --trace "$outside/installed.log") \
  || { tail -20 "$outside/installed.log"; exit 1; }
grep -q "host: app folder $installed/share/storyapp" "$outside/installed.log" \
  || { echo "the installed binary did not take its installed application folder"; exit 1; }
SDL_AUDIODRIVER=dummy PACK_FLOW_ADS_STANDIN=1 STORYAPP_APP_DIR="$installed/share/storyapp" \
  PACK_FLOW_EXTRA='"promo.serverBase": "http://127.0.0.1:@PORT@/", "services.doubles": ["links"]' \
  sh tests/flows/packs/run_pack_flow.sh "$installed/bin/storyapp" \
  tests/fixtures/scripts/app_demo.txt live live --shots "$outside/demo-shots" >/dev/null
echo "out-of-tree build, install and installed demo passed"
rm -rf "$outside"
trap - EXIT

fuzz_seconds=${FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" != "0" ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DSTORYAPP_FUZZ=ON -DSTORYAPP_TESTS=OFF -DSTORYAPP_BENCH=OFF >/dev/null
  # Only the fuzz targets (and the libraries they link) are built with clang.
  targets=()
  for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
  cmake --build build/fuzz -j "$jobs" --target "${targets[@]}"
  for f in build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/${name#fuzz_}"
    echo "fuzzing $name for ${fuzz_seconds}s"
    if [ -d "$seeds" ]; then
      "$f" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" "$seeds" 2>build/fuzz/$name.log \
        || { tail -50 build/fuzz/$name.log; exit 1; }
    else
      "$f" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>build/fuzz/$name.log \
        || { tail -50 build/fuzz/$name.log; exit 1; }
    fi
  done
fi
echo "all tests passed"
