#!/bin/sh
# Neutral import against cp of the same bytes, the scaling of one file per thread, and the
# re-encoding import against decoding alone. Interleaved rounds (import, cp, import, ...) so that
# the load of a shared machine falls on both alike; medians and spread (lowest-highest) of all
# rounds, the peak memory per point, the work per file and the machine's load. With a second
# folder in memory (tmpfs, /dev/shm/...), each round does the same there too, and the figures
# for the memory-backed files follow those for the disk: what the disk leaves of the bound.
#   import_vs_cp.sh <sweldra_import_bench binary> [folder on the disk to test] [rounds] [folder in memory]
set -eu
bench=$1
dir=${2:-.}
rounds=${3:-5}
memdir=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One round in one folder: the benchmark, then cp of one file and of all side by side.
round() {
    folder=$1
    tag=$2
    r=$3
    TVL_BENCH_DIR="$folder" "$bench" --benchmark_format=json > "$work/$tag-bench$r.json" 2> /dev/null
    src="$folder/import_bench_source/line0.tvlres"
    # The source files exist after the first round: time cp of the first one.
    start=$(date +%s.%N)
    cp "$src" "$folder/import_bench_cp.tvlres"
    sync "$folder/import_bench_cp.tvlres"
    end=$(date +%s.%N)
    rm -f "$folder/import_bench_cp.tvlres"
    echo "$start $end" > "$work/$tag-cp$r.txt"
    # And all the source files at once, as the import of one file per thread writes them: the
    # bound the storage puts on that import.
    start=$(date +%s.%N)
    for file in "$folder"/import_bench_source/line*.tvlres; do
        target="$folder/import_bench_cp_$(basename "$file")"
        (cp "$file" "$target" && sync "$target") &
    done
    wait
    end=$(date +%s.%N)
    rm -f "$folder"/import_bench_cp_line*.tvlres
    echo "$start $end" > "$work/$tag-cpall$r.txt"
}

summary() {
    folder=$1
    tag=$2
    total=$(cat "$folder"/import_bench_source/line*.tvlres | wc -c)
    size=$(stat -c %s "$folder/import_bench_source/line0.tvlres")
    python3 - "$work" "$tag" "$rounds" "$size" "$total" <<'PY'
import json, statistics, sys
work, tag, rounds, size, total = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
runs = []
cpall = []
for r in range(1, rounds + 1):
    rows = {b["name"]: b for b in json.load(open("%s/%s-bench%d.json" % (work, tag, r)))["benchmarks"]}
    start, end = map(float, open("%s/%s-cp%d.txt" % (work, tag, r)).read().split())
    runs.append((rows, size / max(end - start, 1e-9)))
    start, end = map(float, open("%s/%s-cpall%d.txt" % (work, tag, r)).read().split())
    cpall.append(total / max(end - start, 1e-9))
def spread(values, scale=1.0, unit=""):
    values = [v / scale for v in values]
    return "median %8.2f%s (%.2f-%.2f)" % (statistics.median(values), unit, min(values), max(values))
names = list(runs[0][0].keys())
for name in names:
    rate = [rows[name]["points_per_second"] for rows, _ in runs]
    rss = [rows[name].get("peak_rss_bytes_per_point", 0.0) for rows, _ in runs]
    line = "%-30s %s  peak RSS %s" % (name, spread(rate, 1e6, " M points/s"), spread(rss, 1.0, " bytes/point"))
    if "cpu_ms_per_file" in runs[0][0][name]:
        cpu = [rows[name]["cpu_ms_per_file"] for rows, _ in runs]
        busy = [rows[name]["cores_busy"] for rows, _ in runs]
        line += "  work %s  cores busy %s" % (spread(cpu, 1.0, " ms/file"), spread(busy))
    print(line)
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
}

r=1
while [ "$r" -le "$rounds" ]; do
    round "$dir" disk "$r"
    if [ -n "$memdir" ]; then
        mkdir -p "$memdir"
        round "$memdir" memory "$r"
    fi
    echo "round $r: load $(uptime | sed 's/.*load average: //')"
    r=$((r + 1))
done
echo "== on $dir"
summary "$dir" disk
if [ -n "$memdir" ]; then
    echo "== in memory, on $memdir"
    summary "$memdir" memory
fi
echo "load now: $(uptime)"
