#!/usr/bin/env bash
# Runs every test of a build folder once, and the failed ones up to two more times.
set -euo pipefail
build="$1"
cd "$build"

# Every test runs once. Only the failed ones run again, up to two more times, and those that
# needed a second run are named at the end, so a test that passes only on a retry shows in
# every log.
failed_log=Testing/Temporary/LastTestsFailed.log
# A test that hangs (a dialog nobody closes) fails after this many seconds instead of holding
# the whole run; the slowest test takes about two minutes under the sanitizers.
timeout=600
rm -f "$failed_log"
if ctest --output-on-failure --parallel "$(nproc)" --no-tests=error --timeout "$timeout"; then
    exit 0
fi
if [ ! -s "$failed_log" ]; then
    exit 1
fi
first_failed=$(sed 's/^[0-9]*://' "$failed_log")
status=1
for attempt in 2 3; do
    echo "Run $attempt of the failed tests:"
    if ctest --output-on-failure --rerun-failed --timeout "$timeout"; then
        status=0
        break
    fi
done
still_failing=""
if [ $status -ne 0 ]; then
    still_failing=$(sed 's/^[0-9]*://' "$failed_log")
fi
echo
echo "Tests that failed their first run:"
while IFS= read -r t; do
    if printf '%s\n' "$still_failing" | grep -qxF -- "$t"; then
        echo "  $t (failed every run)"
    else
        echo "  $t (passed on a retry)"
    fi
done <<<"$first_failed"
exit $status
