#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGRITBOX_TESTS=OFF
cmake --build "$build"
exec "$build/src/app/entry/gritbox" "$@"
