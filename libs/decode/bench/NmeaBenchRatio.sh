#!/bin/sh
# NMEA sentences per second of the parser and decoder (BM_NmeaDecode) against gpsdecode
# (package gpsd-clients) on the same sentences: the comment-free lines of the logs.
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

ours=$("$bench" --benchmark_filter='BM_NmeaDecode$' --benchmark_format=json 2>/dev/null \
    | python3 -c 'import json, sys
print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')

start=$(date +%s.%N)
gpsdecode < "$tmp/input.nmea" > /dev/null
end=$(date +%s.%N)

python3 - "$ours" "$per_pass" "$passes" "$start" "$end" <<'PY'
import sys
ours, per_pass, passes = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
start, end = float(sys.argv[4]), float(sys.argv[5])
theirs = per_pass * passes / (end - start)
print(f"{per_pass} sentences per pass; parser+decoder {ours:,.0f} sentences/s, "
      f"gpsdecode {theirs:,.0f} sentences/s ({passes} passes), ratio {ours / theirs:.2f}")
PY
