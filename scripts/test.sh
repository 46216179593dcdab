#!/usr/bin/env bash
# The test command: installs what is missing, builds everything with the address and
# undefined-behaviour sanitizers, runs every test, then runs each fuzz target briefly.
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
