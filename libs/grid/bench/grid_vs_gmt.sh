#!/bin/bash
# Soundings per second of the grid updater against GMT on the same 10^7 points:
# gmt blockmean (statistics per cell) and gmt xyz2grd -An (counts per cell), each less the time
# gmt info needs to read the input. Run from a release build folder: bash grid_vs_gmt.sh build/release
set -euo pipefail
build=${1:-build/release}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xyz="$work/points.bin"
TVL_GRID_BENCH_XYZ="$xyz" "$build/bin/tvl_grid_bench" --benchmark_format=csv > "$work/bench.csv"
region=$(gmt info -bi3d -I1 "$xyz")
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" > /dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }
read_s=$(seconds gmt info -bi3d "$xyz")
block_s=$(seconds gmt blockmean -bi3d "$region" -I1 -r -C -E -Wo "$xyz")
grd_s=$(seconds gmt xyz2grd -bi3d "$region" -I1 -r -An -G"$work/n.nc" "$xyz")
points=10000000
echo "gmt info (read only): $read_s s"
for name in blockmean:$block_s xyz2grd:$grd_s; do
    t=${name#*:}
    net=$(echo "$t - $read_s" | bc -l)
    echo "gmt ${name%%:*}: $t s, less reading $net s, $(echo "$points / $net" | bc -l | cut -d. -f1) points/s"
done
grep -E '^"BM_' "$work/bench.csv" | awk -F, '{ printf "%s: %.0f points/s\n", $1, $7 }'
