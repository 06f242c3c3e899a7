#!/bin/bash
# Soundings per second of the grid updater against GMT on the same 10^7 points:
# gmt blockmean (statistics per cell) and gmt xyz2grd -An (counts per cell), each less the time
# gmt info needs to read the input. Interleaved rounds (ours, GMT, ours, ...) so that the load of
# a shared machine falls on both alike; medians and spread (lowest-highest) of all rounds, the
# grid checksums (equal sums: equal cells to the last bit) and the machine's load.
# Run from the worktree: bash grid_vs_gmt.sh build/release [rounds]
set -euo pipefail
build=${1:-build/release}
rounds=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xyz="$work/points.bin"
points=10000000
TVL_GRID_BENCH_XYZ="$xyz" "$build/bin/tvl_grid_bench" --benchmark_filter=PingOrder > /dev/null 2>&1
region=$(gmt info -bi3d -I1 "$xyz")
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" > /dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }
: > "$work/rounds.txt"
for ((r = 1; r <= rounds; ++r)); do
    "$build/bin/tvl_grid_bench" --benchmark_format=csv > "$work/bench.csv" 2> "$work/bench.err"
    read_s=$(seconds gmt info -bi3d "$xyz")
    block_s=$(seconds gmt blockmean -bi3d "$region" -I1 -r -C -E -Wo "$xyz")
    grd_s=$(seconds gmt xyz2grd -bi3d "$region" -I1 -r -An -G"$work/n.nc" "$xyz")
    ping=$(grep '^"BM_UpdaterMultiPingOrder' "$work/bench.csv" | cut -d, -f7)
    shuffled=$(grep '^"BM_UpdaterMultiShuffled' "$work/bench.csv" | cut -d, -f7)
    echo "$ping $shuffled $read_s $block_s $grd_s" >> "$work/rounds.txt"
    echo "round $r: $(grep checksum "$work/bench.err" | tr '\n' ' ')load $(uptime | sed 's/.*load average: //')"
done
python3 - "$work/rounds.txt" "$points" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
n = int(sys.argv[2])
def show(name, values):
    print("%-34s median %6.1f M points/s (%.1f-%.1f)" % (name, statistics.median(values) / 1e6, min(values) / 1e6, max(values) / 1e6))
ping = [r[0] for r in rows]
shuffled = [r[1] for r in rows]
show("updater, ping order", ping)
show("updater, shuffled", shuffled)
show("gmt info (reading only)", [n / r[2] for r in rows])
show("gmt blockmean, whole run", [n / r[3] for r in rows])
show("gmt xyz2grd -An, whole run", [n / r[4] for r in rows])
# Less reading only where the difference is clear of the noise.
block = [n / (r[3] - r[2]) for r in rows if r[3] - r[2] > 0.1 * r[2]]
grd = [n / (r[4] - r[2]) for r in rows if r[4] - r[2] > 0.1 * r[2]]
if block:
    show("gmt blockmean, less reading", block)
if grd:
    show("gmt xyz2grd -An, less reading", grd)
grd_whole = [n / r[4] for r in rows]
ratio = sorted(p / g for p, g in zip(ping, grd_whole))
print("ping order / xyz2grd whole run, per round: median %.2f (%.2f-%.2f)" % (statistics.median(ratio), ratio[0], ratio[-1]))
PY
echo "load now: $(uptime)"
