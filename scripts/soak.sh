#!/usr/bin/env bash
# Soaks the whole element set for SECONDS (default 600) per seed, one seed per core, in the sanitizer build
# (AddressSanitizer + UndefinedBehaviorSanitizer, halting on the first report), then sums up the frames, the
# seeds and the particles simulated per second. A failing seed prints its seed and frame; replay it with
#   build/test/tests/soak/gritbox_soak --seed SEED --frames FRAME+1
# GRITBOX_SOAK_FIRST_SEED (default 1) and GRITBOX_SOAK_SEEDS (default: the number of cores) choose the seeds;
# GRITBOX_BUILD_DIR (default build/test, the test command's sanitizer build) the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
first_seed=${GRITBOX_SOAK_FIRST_SEED:-1}
seeds=${GRITBOX_SOAK_SEEDS:-$(nproc)}

bash scripts/install-deps.sh
source scripts/sanitizer-build.sh

build=${GRITBOX_BUILD_DIR:-build/test}
configure_sanitizer_build "$build"
cmake --build "$build" --target gritbox_soak

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

logs=$(mktemp -d)
pids=()
for ((seed = first_seed; seed < first_seed + seeds; seed++)); do
  "$build/tests/soak/gritbox_soak" --seed "$seed" --seconds "$seconds" >"$logs/$seed.log" 2>&1 &
  pids+=("$!")
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done

frames=0
particle_frames=0
for ((seed = first_seed; seed < first_seed + seeds; seed++)); do
  line=$(grep -aE '^seed [0-9]+: ' "$logs/$seed.log" || true)
  if [[ -z $line ]]; then
    echo "seed $seed failed:"
    tail -n 40 "$logs/$seed.log"
    continue
  fi
  echo "$line"
  read -r seed_frames seed_particle_frames < <(sed -E 's/^seed [0-9]+: ([0-9]+) frames, ([0-9]+) particle-frames.*/\1 \2/' <<<"$line")
  frames=$((frames + seed_frames))
  particle_frames=$((particle_frames + seed_particle_frames))
done
echo "soak: $seeds seeds, $frames frames, $((particle_frames / (seconds > 0 ? seconds : 1))) particles per second over ${seconds}s"
rm -rf "$logs"
exit "$failed"
