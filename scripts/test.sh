#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer,
# halting on the first report) with clang and runs every test, runs them again in a g++ Release build, runs
# the tests of the windows fed by worker threads under ThreadSanitizer, then runs each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/sanitizer-build.sh

build=build/test
configure_sanitizer_build "$build"
cmake --build "$build"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

(cd "$build" && ctest --output-on-failure -j "$(nproc)")

# The same suite once more as the players build it (g++, Release, link-time optimisation), so that nothing
# depends on one compiler's choices, such as the order it evaluates arguments in.
release=build/test-release
cmake -S . -B "$release" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release -DGRITBOX_TESTS=ON -DGRITBOX_BENCH=ON
cmake --build "$release"
(cd "$release" && ctest --output-on-failure -j "$(nproc)")

# The windows that hear from the download, search, request and sign-in workers, the worker pool
# itself, and the paused map rebuild and the field renderer, which split their work over it, once more
# under ThreadSanitizer, which cannot share a build with AddressSanitizer; only their tests are built there.
tsan=build/test-tsan
cmake -S . -B "$tsan" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DGRITBOX_TSAN=ON -DGRITBOX_TESTS=ON
cmake --build "$tsan" --target screens_profile_tests screens_preview_tests screens_browse_tests screens_stamps_tests \
  screens_login_tests physics_threaded_tests platform_threaded_tests field_render_tests
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$(nproc)" \
  -R '^(ProfileWindowTest|SignInScreenTest|Preview(Model|Controller|View)Test|Search(Model|Controller|View)Test|StampsBrowserTest|WorkerPool|ThreadedMapRebuild|AirReference|FireLayer|ParticlePassBands|SaveRendererThreads)[.]')

fuzz_seconds=${GRITBOX_FUZZ_SECONDS:-10}
while IFS= read -r fuzzer; do
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  echo "Fuzzing $name for ${fuzz_seconds}s"
  # New inputs go to the scratch folder; the checked-in seed corpus is only read.
  "$fuzzer" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$work" "fuzz/corpus/$name" 2>"$work.log" ||
    { tail -n 60 "$work.log"; echo "Fuzz target $name failed"; exit 1; }
  grep -aE '^stat::number_of_executed_units' "$work.log" || true
  rm -rf "$work" "$work.log"
done < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
echo "All tests and fuzz targets passed."
