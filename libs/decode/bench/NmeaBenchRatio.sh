#!/bin/sh
# NMEA sentences per second of the parser and decoder (BM_NmeaDecode) against gpsdecode
# (package gpsd-clients) on the same sentences: the comment-free lines of the logs, in
# interleaved rounds (NMEA_ROUNDS, default 7), medians and spread.
#   NmeaBenchRatio.sh <tvl_decode_bench binary> [log folder]
set -eu
bench=$1
logs=${2:-$(dirname "$0")/../tests/data/gpsd}
export TVL_NMEA_LOGS="$logs"
command -v gpsdecode >/dev/null || { echo "gpsdecode not found (gpsd-clients)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat "$logs"/*.log | grep -v '^#' | grep -v '^[[:space:]]*$' > "$tmp/once.nmea"
per_pass=$(wc -l < "$tmp/once.nmea")
# Enough passes for gpsdecode to run about a second.
passes=400
i=0
: > "$tmp/input.nmea"
while [ $i -lt $passes ]; do cat "$tmp/once.nmea" >> "$tmp/input.nmea"; i=$((i + 1)); done

# Interleaved rounds (ours, gpsdecode, ours, ...), so that the load of a shared machine falls
# on both alike; the ratio is taken per round, then the median and spread of all rounds.
rounds=${NMEA_ROUNDS:-7}
ours_all=""
theirs_all=""
r=0
while [ $r -lt $rounds ]; do
    ours=$("$bench" --benchmark_filter='BM_NmeaDecode$' --benchmark_format=json 2>/dev/null \
        | python3 -c 'import json, sys
print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')
    start=$(date +%s.%N)
    gpsdecode < "$tmp/input.nmea" > /dev/null
    end=$(date +%s.%N)
    theirs=$(python3 -c "print($per_pass * $passes / ($end - $start))")
    ours_all="$ours_all $ours"
    theirs_all="$theirs_all $theirs"
    r=$((r + 1))
done

python3 - "$ours_all" "$theirs_all" "$per_pass" "$passes" "$(uptime)" <<'PY'
import statistics, sys
ours = [float(v) for v in sys.argv[1].split()]
theirs = [float(v) for v in sys.argv[2].split()]
per_pass, passes = int(sys.argv[3]), int(sys.argv[4])
ratios = sorted(a / b for a, b in zip(ours, theirs))
for i, (a, b) in enumerate(zip(ours, theirs), 1):
    print(f"round {i}: parser+decoder {a:,.0f}/s, gpsdecode {b:,.0f}/s, ratio {a / b:.2f}")
print(f"{per_pass} sentences per pass, {passes} passes for gpsdecode, {len(ours)} rounds")
print(f"parser+decoder median {statistics.median(ours):,.0f} sentences/s ({min(ours):,.0f}-{max(ours):,.0f})")
print(f"gpsdecode      median {statistics.median(theirs):,.0f} sentences/s ({min(theirs):,.0f}-{max(theirs):,.0f})")
print(f"ratio median {statistics.median(ratios):.2f} ({ratios[0]:.2f}-{ratios[-1]:.2f})")
print("load:", sys.argv[5].strip())
PY
