#!/usr/bin/env bash
# Prints what a build folder cost to build, from Ninja's own log: the summed compile and link
# seconds of every step (each step runs on one core, so on a machine that is not overloaded this
# is its CPU time), the translation units, the lines of own code and seconds per thousand lines.
#
#   bash scripts/build-cost.sh [build folder]      (default build/asan)
#
# Measure a clean build (an empty build folder, ccache off: CCACHE_DISABLE=1), else the log holds
# only what the last builds redid.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
log=$build/.ninja_log
if [ ! -f "$log" ]; then
    echo "no Ninja log in $build" >&2
    exit 1
fi

# Lines of C++ in the suite's own folders of the build's source tree (not its build folders).
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
source=${source:-.}
folders=()
for f in libs apps drivers platform testing tools plugins; do
    [ -d "$source/$f" ] && folders+=("$source/$f")
done
lines=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/build/*' \
            -print0 | xargs -0 cat | wc -l)

# One line per output; an edge with several outputs repeats its start, end and command hash, so
# it is counted once. Only the newest entry of each output counts (the log is appended to).
awk -v lines="$lines" '
    /^#/ { next }
    {
        out = $4; entry[out] = $1 " " $2 " " $5
    }
    END {
        for (o in entry) {
            split(entry[o], f, " ")
            key = entry[o]
            if (key in seen) continue
            seen[key] = 1
            secs = (f[2] - f[1]) / 1000.0
            if (o ~ /\.gch$/ || o ~ /cmake_pch[^\/]*\.o$/) {
                pch += secs; npch++
            } else if (o ~ /\.(o|obj)$/) {
                compile += secs; tus++
            } else if (o ~ /\.(so(\.[0-9.]+)?|a)$/ || o ~ /(^|\/)bin\/[^\/.]+$/) {
                link += secs; nlink++
            } else {
                other += secs
            }
        }
        total = compile + pch + link
        printf "translation units        %d (+%d precompiled headers)\n", tus, npch
        printf "compile seconds          %.1f (precompiled headers %.1f)\n", compile + pch, pch
        printf "link seconds             %.1f (%d links)\n", link, nlink
        printf "compile + link seconds   %.1f (%.1f minutes)\n", total, total / 60
        printf "other steps seconds      %.1f (moc, uic, rcc, generators)\n", other
        printf "lines of own code        %d\n", lines
        if (lines > 0) printf "seconds per 1000 lines   %.2f\n", total / (lines / 1000.0)
    }' "$log"
