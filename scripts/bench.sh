#!/usr/bin/env bash
# Builds a release tree and runs every benchmark under bench/ (bench_<name>); extra arguments go
# to each benchmark (for example --benchmark_filter=...). Results of the Google Benchmark ones are
# also written as JSON under build/release/bench-results/; the idle, pack and screen-loop ones
# print a table of median figures with their goals and the machine's load (they run whole app
# processes and ignore the JSON options). Figures on a shared machine are noisy: read them with
# the load beside them.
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
