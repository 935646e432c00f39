#!/bin/sh
# Renders the README pictures: each docs/scripts/NAME.script to docs/NAME.png at SIZE
# (default 1080x1920) under a virtual display, on a fresh data directory where the consent
# was already given. Usage: tools/gallery.sh [SIZE] [OUTPUT_DIR]
set -eu
size=${1:-1080x1920}
out=${2:-docs}
bin=build/release/kestrel
[ -x "$bin" ] || { echo "gallery: build the release first (make build-release)" >&2; exit 1; }
mkdir -p "$out"
for script in docs/scripts/*.script; do
    name=$(basename "$script" .script)
    data=$(mktemp -d)
    # The data directory holds the consent already given, as after the first start, so the
    # game boots straight to the lobby with the ad service up; a script's own answer to the
    # dialog has no dialog left to answer and is dropped.
    printf '{"values": {"kestrel.consent": {"int": 1}}, "version": 1}\n' > "$data/settings.json"
    grep -v '^consent accept$' "$script" > "$data/run.script" || true
    xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --window-size "$size" --seed 7 --clock 2026-03-01T10:00:00Z \
        --data-dir "$data" --script "$data/run.script" --screenshot "$out/$name.png" > /dev/null
    rm -rf "$data"
    echo "gallery: $out/$name.png"
done
