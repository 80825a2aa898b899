#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 3600) at once, each growing its own corpus in a folder
# outside the repository (GRITBOX_FUZZ_CORPUS, default ~/.cache/gritbox-fuzz/<target>), starting from the
# small seed corpus in fuzz/corpus/<target>, which is only read. Inputs that fail are kept in
# <corpus folder>/<target>-findings/. Ends with a line per target: executions, coverage and findings.
# GRITBOX_BUILD_DIR (default build/test, the test command's sanitizer build) is the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-3600}
corpus_root=${GRITBOX_FUZZ_CORPUS:-$HOME/.cache/gritbox-fuzz}

bash scripts/install-deps.sh
source scripts/sanitizer-build.sh

build=${GRITBOX_BUILD_DIR:-build/test}
configure_sanitizer_build "$build"
cmake --build "$build" --target fuzzers

mapfile -t fuzzers < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
pids=()
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  mkdir -p "$corpus_root/$name" "$corpus_root/$name-findings"
  # -fork keeps the campaign going past a finding, so that one run reports them all.
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -artifact_prefix="$corpus_root/$name-findings/" \
    "$corpus_root/$name" "fuzz/corpus/$name" >"$corpus_root/$name.log" 2>&1 &
  pids+=("$!")
done
for pid in "${pids[@]}"; do
  wait "$pid" || true
done

found=0
printf '%-26s %14s %10s %9s\n' target executions coverage findings
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  log="$corpus_root/$name.log"
  executions=$(grep -aoE '#[0-9]+' "$log" | tail -n 1 | tr -d '#' || true)
  coverage=$(grep -aoE 'cov: [0-9]+' "$log" | tail -n 1 | sed 's/cov: //' || true)
  findings=$(find "$corpus_root/$name-findings" -type f | wc -l)
  found=$((found + findings))
  printf '%-26s %14s %10s %9s\n' "$name" "${executions:-?}" "${coverage:-?}" "$findings"
done
echo "Corpora and findings are in $corpus_root."
[[ $found -eq 0 ]]
