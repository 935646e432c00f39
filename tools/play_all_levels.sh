#!/bin/sh
# play_all_levels.sh [KESTREL]: lets the autopilot play the 82 classic levels headless from a
# fresh profile (in a temporary data directory) and prints one row per game played: level,
# result, seconds of game time, coins collected and suit pieces left at the finish. A lost
# level is played again, as a player would, up to ROUNDS passes in all. Exits 0 when every
# level was completed.
#
#   tools/play_all_levels.sh build/release/kestrel
#   SEED=3 tools/play_all_levels.sh
set -u
kestrel=${1:-build/release/kestrel}
seed=${SEED:-7}
rounds=${ROUNDS:-4}
levels=82
if [ ! -x "$kestrel" ]; then
    echo "play_all_levels: no kestrel binary at '$kestrel' (build it, or pass its path)" >&2
    exit 64
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-levels.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
log="$work/games.log"
: >"$log"

# The highest level won so far (levels are won in order).
highest_won() {
    awk '$1 == "game" && $5 == "won" { if ($4 + 0 > best) best = $4 + 0 } END { print best + 0 }' "$log"
}

round=0
while [ "$(highest_won)" -lt "$levels" ] && [ "$round" -lt "$rounds" ]; do
    round=$((round + 1))
    games=$((levels - $(highest_won)))
    "$kestrel" --headless --seed "$seed" --clock 2026-03-01T10:00:00Z --data-dir "$work/profile" \
        --autoplay "$games" 2>"$work/run.log"
    status=$?
    grep '^game ' "$work/run.log" >>"$log"
    if [ "$status" -ne 0 ]; then
        echo "play_all_levels: kestrel stopped with status $status:" >&2
        grep -v '^game ' "$work/run.log" >&2
        break
    fi
done

awk -v levels="$levels" '
    $1 == "game" {
        level = $4 + 0; result = $5; seconds = $7; coins = $9; pieces = $11
        printf "%5d  %-4s  %7s  %5d  %6d\n", level, result, seconds, coins, pieces
        played++
        if (result == "won") won[level] = 1; else lost[level]++
    }
    BEGIN { printf "%5s  %-4s  %7s  %5s  %6s\n", "level", "res", "seconds", "coins", "pieces" }
    END {
        done = 0; for (l = 1; l <= levels; l++) if (l in won) done++
        printf "\n%d of %d levels completed in %d games", done, levels, played
        sep = "; lost: "
        for (l = 1; l <= levels; l++) if (l in lost) { printf "%slevel %d (%d times)", sep, l, lost[l]; sep = ", " }
        printf "\n"
        exit done == levels ? 0 : 1
    }' "$log"
