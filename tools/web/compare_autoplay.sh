#!/usr/bin/env bash
# Plays the same seeded autoplay games with the native binary and with the WebAssembly build
# under Node, and checks that both give the same games and the same saved profile.
#
#   tools/web/compare_autoplay.sh NATIVE_BINARY KESTREL_NODE_JS [GAMES]
set -euo pipefail
native=$1
wasm=$2
games=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run=(--headless --autoplay "$games" --seed 7 --clock 2026-03-01T10:00:00Z)

# Wall time and memory are the machine's, not the game's.
normalise() { sed -E 's/; rss [0-9-]+ kB, heap [0-9-]+ kB//; s/ in [0-9.]+ s wall time;.*$//' "$1"; }
# The player's id is random by design (one per install); everything else must match.
profile() {
    python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["values"].pop("UniqueUserId",None); print(json.dumps(d,sort_keys=True,indent=1))' "$1"
}

mkdir -p "$work/native" "$work/wasm"
ASAN_OPTIONS=detect_leaks=0 "$native" "${run[@]}" --data-dir "$work/native" 2>"$work/native.txt" >/dev/null
# Node 20 runs Emscripten 3.1.6's output once its own fetch is off.
node --no-experimental-fetch "$wasm" "${run[@]}" --data-dir "$work/wasm" 2>"$work/wasm.txt" >/dev/null

passed=0
failed=0
if diff <(normalise "$work/native.txt") <(normalise "$work/wasm.txt"); then
    echo "ok: $games seeded autoplay games play the same natively and in WebAssembly"
    passed=$((passed + 1))
else
    echo "FAILED: the seeded autoplay games differ between native and WebAssembly (above)"
    failed=$((failed + 1))
fi
if diff <(profile "$work/native/settings.json") <(profile "$work/wasm/settings.json"); then
    echo "ok: the saved profiles are the same"
    passed=$((passed + 1))
else
    echo "FAILED: the saved profiles differ (above)"
    failed=$((failed + 1))
fi
normalise "$work/wasm.txt" | tail -n 1
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
