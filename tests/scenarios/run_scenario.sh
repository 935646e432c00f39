#!/bin/sh
# run_scenario.sh KESTREL SCRIPT DATA_DIR [EXPECTED_STATUS]: one scenario on an empty profile.
# Scripts that fail on purpose state the status they must end with.
set -u
rm -rf "$3"
"$1" --headless --seed 7 --clock 2026-03-01T10:00:00Z --data-dir "$3" --script "$2"
status=$?
expected=${4:-0}
if [ "$status" -ne "$expected" ]; then
    echo "scenario $(basename "$2"): exit status $status, expected $expected" >&2
    exit 1
fi
exit 0
