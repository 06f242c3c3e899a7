#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for the given time (default 600 s), a few at
# a time. A hang over 1 s, an allocation over 2 GiB or a sanitizer report stops a target and
# leaves its input in build/fuzz/artifacts; keep it as crash_<what> in the target's corpus.
#   bash scripts/run-fuzz.sh [seconds] [targets at once] [target names...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-4}
shift $(( $# < 2 ? $# : 2 ))
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DTVL_FUZZ=ON >/dev/null
if [ $# -eq 0 ]; then
    set -- $(cd "$build/bin" && ls *.fuzz | sed 's/\.fuzz$//')
fi
cmake --build "$build" --parallel 6 --target "$@"
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"

run_one() {
    local name=$1
    local info="$build/bin/$name.fuzz"
    local max_len seeds
    max_len=$(head -n 1 "$info")
    mapfile -t seeds < <(tail -n +2 "$info" | sed '/^$/d')
    mkdir -p "$build/corpus/$name"
    "$build/bin/$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=1 \
        -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name-" "$build/corpus/$name" "${seeds[@]}" \
        >"$build/logs/$name.log" 2>&1 && status=clean || status=FAILED
    local last
    last=$(grep -E '^#[0-9]+' "$build/logs/$name.log" | tail -n 1 || true)
    echo "$name: $status, $seconds s, $last"
}

pids=()
for name in "$@"; do
    run_one "$name" &
    pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        wait -n || true
    done
done
wait
