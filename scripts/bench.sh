#!/usr/bin/env bash
# Builds the Release configuration and runs every benchmark in bench/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRITBOX_BENCH=ON -DGRITBOX_TESTS=OFF
cmake --build "$build"
for benchmark in $(find "$build/bench" -maxdepth 1 -type f -executable -name 'bench_*' | sort); do
  "$benchmark" "$@"
done
