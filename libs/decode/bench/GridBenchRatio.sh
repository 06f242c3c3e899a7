#!/bin/sh
# Soundings per second of the GDAL grid reader (BM_GdalGridRead) against gdal_translate -of XYZ
# (package gdal-bin) on the same 4000 x 2500 Float32 grid.
#   GridBenchRatio.sh <tvl_decode_bench binary>
set -eu
bench=$1
command -v gdal_translate >/dev/null || { echo "gdal_translate not found (gdal-bin)" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
gdal_create -q -of GTiff -ot Float32 -outsize 4000 2500 -bands 1 -burn -12.5 \
    -a_ullr 500000 5801250 502000 5800000 "$tmp/grid.tif"
cells=$((4000 * 2500))

export TVL_GRID_FILE="$tmp/grid.tif"
ours=$("$bench" --benchmark_filter='BM_GdalGridRead$' --benchmark_format=json 2>/dev/null \
    | python3 -c 'import json, sys
print(json.load(sys.stdin)["benchmarks"][0]["items_per_second"])')

start=$(date +%s.%N)
gdal_translate -q -of XYZ "$tmp/grid.tif" "$tmp/grid.xyz"
end=$(date +%s.%N)

python3 - "$ours" "$cells" "$start" "$end" <<'PY'
import sys
ours, cells = float(sys.argv[1]), int(sys.argv[2])
theirs = cells / (float(sys.argv[4]) - float(sys.argv[3]))
print(f"{cells} cells; grid reader {ours:,.0f} soundings/s, gdal_translate -of XYZ "
      f"{theirs:,.0f} cells/s, ratio {ours / theirs:.2f}")
PY
