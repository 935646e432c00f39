#!/bin/sh
# Renders the game's first seconds under Xvfb and checks the saved PNG.
#   screenshot_test.sh XVFB_RUN KESTREL CHECKER WORKDIR
set -u
xvfb_run=$1 kestrel=$2 checker=$3 work=$4
shot="$work/window_shot.png"
data="$work/window_data"
rm -rf "$shot" "$data"
mkdir -p "$data"
if ! "$xvfb_run" -a -s "-screen 0 1080x1920x24" "$kestrel" --data-dir "$data" --seed 7 \
        --screenshot "$shot" --frames 120; then
    echo "screenshot run failed" >&2
    exit 1
fi
# The settings store must have been saved on the way out.
if [ ! -s "$data/settings.json" ]; then
    echo "closing did not save the settings store in $data" >&2
    ls -la "$data" >&2
    exit 1
fi
exec "$checker" "$shot"
