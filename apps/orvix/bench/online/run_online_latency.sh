#!/bin/sh
# Orvix's online path, datagram to ping result, from a release build: builds the benchmark
# (and the KMALL driver plug-in it loads) there, runs it once (about 12 s of real time) and
# prints the figures with the machine's load and core count. The figure is meant for an
# otherwise idle machine; on a busy one, read it with the load printed beside it.
#   run_online_latency.sh [release build folder, default build/release of the checkout]
set -eu
root=$(cd "$(dirname "$0")/../../../.." && pwd)
build=${1:-$root/build/release}
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$type" != Release ]; then
    echo "warning: $build is a '$type' build, not Release" >&2
fi
cmake --build "$build" --target orvix_online_latency_bench -j "${JOBS:-6}" >/dev/null

out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bin/orvix_online_latency_bench" >"$out" 2>/dev/null || {
    cat "$out"
    exit 1
}
grep -E '^(datagram to ping result|latency|load average|cores online)' "$out" || cat "$out"
grep -q ERROR "$out" && { grep ERROR "$out"; exit 1; }
echo "cores (nproc): $(nproc)"
