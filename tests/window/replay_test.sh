#!/bin/sh
# replay_test.sh XVFB_RUN KESTREL WORK_DIR: a headless recording of level 1 replays in the window
# (under a virtual display) to the recorded state, and the window's last frame is saved.
set -u
xvfb=$1
kestrel=$2
work=$3/replay
rm -rf "$work"
mkdir -p "$work"
"$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z --data-dir "$work/recorded" \
    --script tests/scenarios/classic_level_to_finish.script --record "$work/level1.replay" >/dev/null || exit 1
"$xvfb" -a -s "-screen 0 1080x1920x24" "$kestrel" --data-dir "$work/window" --replay "$work/level1.replay" \
    --screenshot "$work/last.png" || exit 1
cmp -s "$work/recorded/analytics.jsonl" "$work/window/analytics.jsonl" || {
    echo "window replay: another analytics log than the recorded run" >&2
    exit 1
}
[ -s "$work/last.png" ] || {
    echo "window replay: no frame saved" >&2
    exit 1
}
