#!/bin/sh
# Neutral import against cp of the same bytes, the scaling of one file per thread, and the
# re-encoding import against decoding alone. Interleaved rounds (import, cp, import, ...) so that
# the load of a shared machine falls on both alike; medians and spread (lowest-highest) of all
# rounds, the peak memory per point and the machine's load.
#   import_vs_cp.sh <sweldra_import_bench binary> [folder on the disk to test] [rounds]
set -eu
bench=$1
dir=${2:-.}
rounds=${3:-5}
export TVL_BENCH_DIR="$dir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
src="$dir/import_bench_source/line0.tvlres"
r=1
while [ "$r" -le "$rounds" ]; do
    "$bench" --benchmark_format=json > "$work/bench$r.json" 2> /dev/null
    # The source files exist after the first round: time cp of the first one, to the disk.
    start=$(date +%s.%N)
    cp "$src" "$dir/import_bench_cp.tvlres"
    sync "$dir/import_bench_cp.tvlres"
    end=$(date +%s.%N)
    rm -f "$dir/import_bench_cp.tvlres"
    echo "$start $end" > "$work/cp$r.txt"
    # And all the source files at once, as the import of one file per thread writes them: the
    # bound the disk puts on that import.
    start=$(date +%s.%N)
    for file in "$dir"/import_bench_source/line*.tvlres; do
        target="$dir/import_bench_cp_$(basename "$file")"
        (cp "$file" "$target" && sync "$target") &
    done
    wait
    end=$(date +%s.%N)
    rm -f "$dir"/import_bench_cp_line*.tvlres
    echo "$start $end" > "$work/cpall$r.txt"
    echo "round $r: load $(uptime | sed 's/.*load average: //')"
    r=$((r + 1))
done
total=$(cat "$dir"/import_bench_source/line*.tvlres | wc -c)
python3 - "$work" "$rounds" "$(stat -c %s "$src")" "$total" <<'PY'
import json, statistics, sys
work, rounds, size, total = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
runs = []
cpall = []
for r in range(1, rounds + 1):
    rows = {b["name"]: b for b in json.load(open("%s/bench%d.json" % (work, r)))["benchmarks"]}
    start, end = map(float, open("%s/cp%d.txt" % (work, r)).read().split())
    runs.append((rows, size / max(end - start, 1e-9)))
    start, end = map(float, open("%s/cpall%d.txt" % (work, r)).read().split())
    cpall.append(total / max(end - start, 1e-9))
def spread(values, scale=1.0, unit=""):
    values = [v / scale for v in values]
    return "median %8.2f%s (%.2f-%.2f)" % (statistics.median(values), unit, min(values), max(values))
names = list(runs[0][0].keys())
for name in names:
    rate = [rows[name]["points_per_second"] for rows, _ in runs]
    rss = [rows[name].get("peak_rss_bytes_per_point", 0.0) for rows, _ in runs]
    print("%-30s %s  peak RSS %s" % (name, spread(rate, 1e6, " M points/s"), spread(rss, 1.0, " bytes/point")))
for name in names:
    if name.startswith("BM_ImportNeutral"):
        ratio = [rows[name]["bytes_per_second"] / cp for rows, cp in runs]
        print("%-30s %s of cp" % (name, spread(ratio)))
        if not name.startswith("BM_ImportNeutral/1/"):
            ratio = [rows[name]["bytes_per_second"] / all for (rows, _), all in zip(runs, cpall)]
            print("%-30s %s of cp of all files side by side" % (name, spread(ratio)))
    if name.startswith("BM_ImportFactor2"):
        other = name.replace("ImportFactor2", "DecodeOnly")
        ratio = [rows[name]["points_per_second"] / rows[other]["points_per_second"] for rows, _ in runs if other in rows]
        if ratio:
            print("%-30s %s of decoding alone" % (name, spread(ratio)))
for kind in ("BM_ImportNeutral", "BM_ImportFactor2", "BM_DecodeOnly"):
    one = [n for n in names if n.startswith(kind + "/1/")]
    many = [n for n in names if n.startswith(kind + "/") and n not in one]
    if one and many:
        ratio = [rows[many[0]]["points_per_second"] / rows[one[0]]["points_per_second"] for rows, _ in runs]
        print("%-30s %s x one thread" % (many[0], spread(ratio)))
print("cp: %s" % spread([cp for _, cp in runs], 1e6, " MB/s"))
print("cp of all files side by side: %s" % spread(cpall, 1e6, " MB/s"))
PY
echo "load now: $(uptime)"
