#!/bin/sh
# Raw-file recording throughput against dd writing the same bytes, in the same record
# sizes, to the same folder.
#   record_vs_dd.sh <tvl_decode_bench binary> [folder on the disk to test]
set -eu
bench=$1
dir=${2:-.}
export TVL_BENCH_DIR="$dir"

for size in 80 65536; do
    json=$("$bench" --benchmark_filter="BM_RecordRawPacket/$size/" --benchmark_format=json 2>/dev/null)
    set -- $(printf '%s' "$json" | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print(int(b["iterations"]), b["bytes_per_second"])')
    records=$1
    recorder=$2
    block=$((size + 30))
    # Same amount, same block size, one write per block like the writer.
    start=$(date +%s.%N)
    dd if=/dev/zero of="$dir/tvl_dd.bin" bs="$block" count="$records" status=none
    end=$(date +%s.%N)
    rm -f "$dir/tvl_dd.bin"
    # The same amount in 1 MiB blocks: what the disk takes at best.
    mib=$(( (records * block + 1048575) / 1048576 ))
    bigStart=$(date +%s.%N)
    dd if=/dev/zero of="$dir/tvl_dd.bin" bs=1M count="$mib" status=none
    bigEnd=$(date +%s.%N)
    rm -f "$dir/tvl_dd.bin"
    python3 - "$size" "$records" "$block" "$start" "$end" "$recorder" "$mib" "$bigStart" "$bigEnd" <<'PY'
import sys
size, records, block = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
start, end, recorder = float(sys.argv[4]), float(sys.argv[5]), float(sys.argv[6])
mib, big_start, big_end = int(sys.argv[7]), float(sys.argv[8]), float(sys.argv[9])
dd = records * block / (end - start)
big = mib * 1048576 / (big_end - big_start)
print(f"packet {size:6d} B: {records} records of {block} B, recorder {recorder / 1e6:8.1f} MB/s, "
      f"dd bs={block} {dd / 1e6:8.1f} MB/s (ratio {recorder / dd:4.2f}), "
      f"dd bs=1M {big / 1e6:8.1f} MB/s (ratio {recorder / big:4.2f})")
PY
done
