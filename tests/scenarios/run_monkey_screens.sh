#!/bin/sh
# run_monkey_screens.sh KESTREL WORK_DIR: the monkey reaches every screen with a fixed seed. One
# run starts from a new profile (the screens of the first levels, such as the rating popup in
# the lobby of level 2), one from a profile far enough on for PvP and the events, with gems,
# coins, tickets and keys to spend; between them every screen must show at least once.
set -u
kestrel=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data_new" "$work/data_far_on"

printf '{"version": 1, "values": {%s}}\n' '"CurrentLevel": {"int": 15}, "TotalGems": {"int": 1000000},
    "TotalCoins": {"int": 1000000}, "TotalTickets": {"int": 50}, "KeysCollected": {"int": 3},
    "FastEventsCheatEnabled": {"int": 1}' >"$work/data_far_on/settings.json"

monkey() {
    "$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z --data-dir "$work/data_$1" --monkey "$2" \
        >"$work/$1.out" 2>"$work/$1.err"
    status=$?
    if [ "$status" -ne 0 ] || grep -qE "runtime error|AddressSanitizer|LeakSanitizer" "$work/$1.err"; then
        echo "monkey from the $1 profile: exit status $status" >&2
        tail -20 "$work/$1.err" >&2
        exit 1
    fi
    grep '^monkey: ' "$work/$1.err"
}
monkey new 30000
monkey far_on 80000

# Every screen met in either run, less those reached in either.
screens() { sed -n "s/^monkey: .*screens: //p; s/^monkey: never reached //p" "$work"/*.err | tr ',' '\n' | tr -d ' '; }
reached() { sed -n "s/^monkey: .*screens: //p" "$work"/*.err | tr ',' '\n' | tr -d ' '; }
missed=$(screens | sort -u | grep -vxF "$(reached | sort -u)")
if [ -n "$missed" ]; then
    echo "never reached:" $missed >&2
    exit 1
fi
echo "every screen reached"
