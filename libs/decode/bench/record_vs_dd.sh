#!/bin/sh
# Raw-file recording throughput against dd writing the same bytes, in the same record
# sizes and in 1 MiB blocks, to the same folder: the logger's writer (through a mapping of the
# file's tail) and the writer with one write call per record. Interleaved rounds (writer, dd,
# writer, ...; RECORD_ROUNDS, default 5) so that the load of a shared machine falls on all
# alike; medians and spread (lowest-highest) per figure, and the machine's load.
#   record_vs_dd.sh <tvl_decode_bench binary> [folder on the disk to test]
set -eu
bench=$1
dir=${2:-.}
rounds=${RECORD_ROUNDS:-5}
export TVL_BENCH_DIR="$dir"
rows=$(mktemp)
trap 'rm -f "$rows" "$dir/tvl_dd.bin"' EXIT

r=0
while [ $r -lt $rounds ]; do
    for size in 80 65536; do
        for name in BM_RecordRawPacket BM_RecordRawPacketPerWrite; do
            json=$("$bench" --benchmark_filter="$name/$size/" --benchmark_format=json 2>/dev/null)
            set -- $(printf '%s' "$json" | python3 -c '
import json, sys
b = json.load(sys.stdin)["benchmarks"][0]
print(int(b["iterations"]), b["bytes_per_second"])')
            echo "$name $size $2" >> "$rows"
        done
        records=$1
        block=$((size + 30))
        # Same amount, same block size, one write per block like the per-write writer.
        start=$(date +%s.%N)
        dd if=/dev/zero of="$dir/tvl_dd.bin" bs="$block" count="$records" status=none
        end=$(date +%s.%N)
        rm -f "$dir/tvl_dd.bin"
        echo "dd_record $size $(python3 -c "print($records * $block / ($end - $start))")" >> "$rows"
        # The same amount in 1 MiB blocks: what the disk takes at best.
        mib=$(( (records * block + 1048575) / 1048576 ))
        start=$(date +%s.%N)
        dd if=/dev/zero of="$dir/tvl_dd.bin" bs=1M count="$mib" status=none
        end=$(date +%s.%N)
        rm -f "$dir/tvl_dd.bin"
        echo "dd_1M $size $(python3 -c "print($mib * 1048576 / ($end - $start))")" >> "$rows"
    done
    r=$((r + 1))
done

python3 - "$rows" "$rounds" "$(uptime)" <<'PY'
import collections, statistics, sys
values = collections.defaultdict(list)
for line in open(sys.argv[1]):
    name, size, rate = line.split()
    values[(name, int(size))].append(float(rate))
rounds = int(sys.argv[2])
def fig(v):
    return "%8.1f MB/s (%.1f-%.1f)" % (statistics.median(v) / 1e6, min(v) / 1e6, max(v) / 1e6)
for size in (80, 65536):
    print("packet %5d B (%d B records), %d rounds:" % (size, size + 30, rounds))
    for name in ("BM_RecordRawPacket", "BM_RecordRawPacketPerWrite", "dd_record", "dd_1M"):
        print("  %-28s %s" % (name, fig(values[(name, size)])))
    for name in ("BM_RecordRawPacket", "BM_RecordRawPacketPerWrite"):
        ours = values[(name, size)]
        # Per round: the writer against the dd runs that followed it.
        for ref in ("dd_record", "dd_1M"):
            ratios = sorted(a / b for a, b in zip(ours, values[(ref, size)]))
            print("  %-28s / %-9s median %.2f (%.2f-%.2f)" % (name, ref, statistics.median(ratios), ratios[0], ratios[-1]))
print("load:", sys.argv[3].strip())
PY
