#!/bin/sh
# Renders the README pictures: each docs/scripts/NAME.script to docs/NAME.png at SIZE
# (default 1080x1920) under a virtual display, on a fresh data directory whose consent dialog
# is answered first. Usage: tools/gallery.sh [SIZE] [OUTPUT_DIR]
set -eu
size=${1:-1080x1920}
out=${2:-docs}
bin=build/release/kestrel
[ -x "$bin" ] || { echo "gallery: build the release first (make build-release)" >&2; exit 1; }
mkdir -p "$out"
for script in docs/scripts/*.script; do
    name=$(basename "$script" .script)
    data=$(mktemp -d)
    # Accept the consent dialog right after the boot, then play the script; a script that
    # answers the dialog itself is played as it is (a second answer finds no dialog).
    if grep -q '^consent ' "$script"; then
        cp "$script" "$data/run.script"
    else
        sed '0,/^start$/s//start\nconsent accept\nwait 0.5/' "$script" > "$data/run.script"
    fi
    xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --window-size "$size" --seed 7 --clock 2026-03-01T10:00:00Z \
        --data-dir "$data" --script "$data/run.script" --screenshot "$out/$name.png" > /dev/null
    rm -rf "$data"
    echo "gallery: $out/$name.png"
done
