#!/bin/sh
# run_replay.sh KESTREL WORK_DIR RUNS OPTIONS...: records one run of the game with OPTIONS
# (a --script or --autoplay, and any other option), then replays the recording RUNS times, each
# on an empty data directory. Every replay must match the recording at every checksum and end
# in the same profile, bus log and analytics log; the saved settings and the analytics file on
# disk must be the recording's byte for byte.
set -u
kestrel=$1
work=$2
runs=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
"$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z --data-dir "$work/recorded" --record "$work/game.replay" "$@" \
    >"$work/recorded.out" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/recorded.out" >&2
    echo "replay test: the recorded run ended with status $status" >&2
    exit 1
fi
i=1
while [ "$i" -le "$runs" ]; do
    if ! "$kestrel" --headless --data-dir "$work/replay$i" --replay "$work/game.replay" >"$work/replay$i.out" 2>&1; then
        cat "$work/replay$i.out" >&2
        echo "replay test: replay $i of $runs did not match the recording" >&2
        exit 1
    fi
    for file in settings.json analytics.jsonl; do
        if ! cmp -s "$work/recorded/$file" "$work/replay$i/$file"; then
            echo "replay test: replay $i wrote another $file than the recorded run" >&2
            exit 1
        fi
    done
    i=$((i + 1))
done
echo "replay test: $runs of $runs replays matched ($(tail -n 1 "$work/replay1.out"))"
