#!/bin/sh
# Stand-in of the QPD converter for the tests. The "QPD" file is text: "exit=N" gives the exit
# code, "delay=S" the seconds to run. A successful run copies fixture.tvlres beside the script
# to the output. Each run logs S at its start and E at its end to runs.log beside the script.
if [ $# -lt 2 ]; then
    echo "Error: Not Enough Arguments, usage is Kestrow <input qpd file> <output tvlres file>" >&2
    exit 255
fi
here=$(dirname "$0")
echo S >> "$here/runs.log"
code=$(sed -n 's/^exit=//p' "$1")
# Negative codes as a process reports them (-3 is 253).
code=$(( ${code:-0} & 255 ))
delay=$(sed -n 's/^delay=//p' "$1")
printf '12,'
sleep 0.1
printf '13,14,'
sleep 0.2
printf ','
sleep "${delay:-0}"
echo "converter of $1 done" >&2
if [ "$code" = 0 ]; then
    cp "$here/fixture.tvlres" "$2"
fi
echo E >> "$here/runs.log"
exit "$code"
