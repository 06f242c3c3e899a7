#!/bin/sh
# Neutral import against cp of the same bytes, and the re-encoding import against decoding
# alone, one file and one file per thread.
#   import_vs_cp.sh <sweldra_import_bench binary> [folder on the disk to test]
set -eu
bench=$1
dir=${2:-.}
export TVL_BENCH_DIR="$dir"
json=$("$bench" --benchmark_format=json 2>/dev/null)
# The source files now exist: time cp of the first one.
src="$dir/import_bench_source/line0.tvlres"
start=$(date +%s.%N)
cp "$src" "$dir/import_bench_cp.tvlres"
sync "$dir/import_bench_cp.tvlres"
end=$(date +%s.%N)
rm -f "$dir/import_bench_cp.tvlres"
bytes=$(stat -c %s "$src")
printf '%s' "$json" | python3 -c '
import json, sys
bytes, start, end = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
rows = {b["name"]: b for b in json.load(sys.stdin)["benchmarks"]}
cp_rate = bytes / max(end - start, 1e-9)
for name, b in rows.items():
    print("%-28s %14.0f points/s  %.3f bytes RSS/point" % (name, b["points_per_second"], b.get("peak_rss_bytes_per_point", 0)))
for name, b in rows.items():
    if name.startswith("BM_ImportNeutral"):
        print("%s: %.2f of cp" % (name, b["bytes_per_second"] / cp_rate))
    if name.startswith("BM_ImportFactor2"):
        other = rows.get(name.replace("ImportFactor2", "DecodeOnly"))
        if other:
            print("%s: %.2f of decoding alone" % (name, b["points_per_second"] / other["points_per_second"]))
' "$bytes" "$start" "$end"
