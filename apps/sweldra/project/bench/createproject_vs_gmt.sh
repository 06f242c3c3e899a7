#!/bin/bash
# "#CreateProject" of 10^7 XYZ soundings (about 310 MB of text), start to grid written, against
# gmt blockmean -r -I1 -E on the same file, in interleaved rounds (A B A B ...) so that the load
# of a shared machine falls on both alike. Prints every round, the medians, the spread
# (lowest-highest) and the machine's load; the grid checksum tells whether two builds grid alike.
#   createproject_vs_gmt.sh <sweldra_addfiles_bench binary> [work folder] [rounds]
set -euo pipefail
bench=$(realpath "$1")
work=$(realpath "${2:-.}")/createproject_bench
rounds=${3:-5}
mkdir -p "$work/import"
xyz="$work/import/soundings.xyz"
if [ ! -s "$xyz" ]; then
    # 25000 pings of 400 beams 0.5 m apart, pings 0.2 m apart, millimetre text.
    python3 - "$xyz" <<'PY'
import random, sys
random.seed(7)
with open(sys.argv[1], "w") as out:
    for p in range(25000):
        rows = []
        for b in range(400):
            x = 500000.0 + b * 0.5 + random.uniform(-0.05, 0.05)
            y = 5800000.0 + p * 0.2 + random.uniform(-0.05, 0.05)
            z = -12.0 - 0.01 * b + random.uniform(-0.05, 0.05)
            rows.append("%.3f %.3f %.3f\n" % (x, y, z))
        out.write("".join(rows))
PY
fi
printf '#CreateProject,Name=Bench,ParentFolder=%s,ImportFolder=%s,Filter=*.xyz,GridCellSize=1\n' \
    "$work" "$work/import" > "$work/script.txt"
region=$(gmt info -I1 "$xyz")
echo "input: $(stat -c %s "$xyz") bytes, $(wc -l < "$xyz") soundings; gmt region $region"

ours=()
theirs=()
now() { date +%s.%N; }
for ((r = 1; r <= rounds; ++r)); do
    # Ours from the benchmark's own clock: the addFiles call, start to grid written.
    TVL_BENCH_SCRIPT="$work/script.txt" "$bench" --benchmark_filter=BM_CreateProjectScript \
        --benchmark_format=json > "$work/bench.json" 2> "$work/bench.err"
    a=$(python3 -c 'import json,sys; b=json.load(open(sys.argv[1]))["benchmarks"][0]; print(b["real_time"] / 1000.0)' "$work/bench.json")
    t1=$(now)
    gmt blockmean "$xyz" "$region" -I1 -r -E > "$work/blockmean.txt"
    t2=$(now)
    b=$(echo "$t2 - $t1" | bc -l)
    ours+=("$a")
    theirs+=("$b")
    printf 'round %d: #CreateProject %.2f s, gmt blockmean %.2f s, %s; load %s\n' "$r" "$a" "$b" \
        "$(grep -o 'grid checksum [0-9a-f]*' "$work/bench.err")" "$(uptime | sed 's/.*load average: //')"
done
rm -rf "$work/Bench"
python3 - "${ours[*]}" "${theirs[*]}" <<'PY'
import statistics, sys
a = [float(v) for v in sys.argv[1].split()]
b = [float(v) for v in sys.argv[2].split()]
ratios = sorted(y / x for x, y in zip(a, b))
print("#CreateProject: median %.2f s (%.2f-%.2f)" % (statistics.median(a), min(a), max(a)))
print("gmt blockmean:  median %.2f s (%.2f-%.2f)" % (statistics.median(b), min(b), max(b)))
print("gmt / ours per round: median %.2fx (%.2f-%.2f)" % (statistics.median(ratios), ratios[0], ratios[-1]))
PY
echo "load now: $(uptime)"
