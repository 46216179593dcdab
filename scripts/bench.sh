#!/usr/bin/env bash
# Builds a release tree and runs every benchmark under bench/ (bench_<name>); extra arguments go
# to each benchmark (for example --benchmark_filter=...). Results are also written as JSON under
# build/release/bench-results/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTORYAPP_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
mkdir -p build/release/bench-results
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  "$b" --benchmark_out="build/release/bench-results/$name.json" --benchmark_out_format=json "$@"
done
