#!/usr/bin/env bash
# Builds the Release configuration and runs every benchmark in bench/. The render benchmark draws its scenes
# with the test support library, so the tests are configured too, but only the benchmarks are built.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRITBOX_BENCH=ON -DGRITBOX_TESTS=ON
cmake --build "$build" --target benchmarks
for benchmark in $(find "$build/bench" -maxdepth 1 -type f -executable -name 'bench_*' | sort); do
  "$benchmark" "$@"
done
