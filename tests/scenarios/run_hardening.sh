#!/bin/sh
# run_hardening.sh KESTREL WORK_DIR: the command line, the saved profile and the content at
# their edges, one case a row. A row gives the case's name, the exit status it must end with,
# a text its standard error must hold ("-" for none), and the arguments after the fixed seed
# and clock; a data directory of the case's name is used, seeded first by `profile NAME JSON`.
set -u
kestrel=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
failures=0

fail() {
    echo "case $1: $2" >&2
    sed 's/^/    /' "$work/$1.err" | tail -8 >&2
    failures=$((failures + 1))
}

# profile NAME 'JSON VALUES': a saved profile of those values in the case's data directory.
profile() {
    mkdir -p "$work/data_$1"
    printf '{"version": 1, "values": {%s}}\n' "$2" >"$work/data_$1/settings.json"
}

# script NAME LINES...: a script file of those lines.
script() {
    name=$1
    shift
    printf '%s\n' "$@" >"$work/$name.script"
}

# run NAME STATUS TEXT ARGS...
run() {
    name=$1 want=$2 text=$3
    shift 3
    run_with "$name" "$want" "$text" "$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z \
        --data-dir "$work/data_$name" "$@"
}

run_with() {
    name=$1 want=$2 text=$3
    shift 3
    "$@" >"$work/$name.out" 2>"$work/$name.err"
    got=$?
    if [ "$got" -ne "$want" ]; then
        fail "$name" "exit status $got, expected $want"
    elif [ "$text" != - ] && ! grep -qF -- "$text" "$work/$name.err"; then
        fail "$name" "standard error does not say '$text'"
    elif grep -qE "runtime error|AddressSanitizer|LeakSanitizer" "$work/$name.err"; then
        fail "$name" "the sanitizers reported a fault"
    fi
}

# --- the command line
run autoplay_zero 0 "autoplay: 0 games" --autoplay 0
run autoplay_negative 64 "--autoplay takes a whole number" --autoplay -1
run seed_leading_space 64 "--seed takes a whole number" --frames 1 --seed " 5"
run seed_plus_sign 64 "--seed takes a whole number" --frames 1 --seed +5
run clock_empty 64 "--clock needs a value" --frames 1 --clock ""
run frames_trailing_text 64 "--frames takes a whole number" --frames 10x
run monkey 0 "monkey: 5000 frames from seed 7" --monkey 5000
run monkey_with_script 64 "--monkey plays on its own" --monkey 10 --script x
run script_empty_name 64 "--script needs a value" --frames 1 --script ""

# --- scripts that cannot be read or are too long
mkdir -p "$work/a_directory"
run script_directory 66 "is a directory" --script "$work/a_directory"
run script_missing 66 "cannot open" --script "$work/no_such.script"
{
    echo start
    head -c 70000 /dev/zero | tr '\0' 'a'
    echo
} >"$work/long_line.script"
run script_long_line 64 "script:2: line longer than 64 KiB" --script "$work/long_line.script"

# --- counters at the top of int stay there after a won game
profile coins_at_the_top '"TotalCoins": {"int": 2147483647}, "TotalGems": {"int": 2147483647},
    "NumberOfGameStarts": {"int": 2147483647}, "KeysCollected": {"int": 2147483647}'
script saturating start autoplay "expect profile.CurrentLevel == 2" "expect profile.TotalCoins == 2147483647" \
    "expect profile.TotalGems == 2147483647" "expect profile.NumberOfGameStarts == 2147483647"
run coins_at_the_top 0 - --script "$work/saturating.script"

# --- damaged saved values: the defaults come back and a level still starts
script plays_a_level start autoplay "expect profile.CurrentLevel == 2"
profile unlocked_empty '"UnlockedItems": {"string": ""}'
run unlocked_empty 0 "merged the default items back" --script "$work/plays_a_level.script"
profile unlocked_garbage '"UnlockedItems": {"string": "%%garbage%%"}'
run unlocked_garbage 0 "merged the default items back" --script "$work/plays_a_level.script"
profile unlocked_no_body '"UnlockedItems": {"string": "helmet_1 hands_1"}'
run unlocked_no_body 0 "merged the default items back" --script "$work/plays_a_level.script"
profile one_malformed_entry '"TotalCoins": {"int": "many"}, "CurrentLevel": {"int": 3}'
script kept_the_rest start "expect profile.CurrentLevel == 3"
run one_malformed_entry 0 "has a malformed value for 'TotalCoins'; moved it to" --script "$work/kept_the_rest.script"
grep -qF "keeping the other 1 setting(s)" "$work/one_malformed_entry.err" ||
    fail one_malformed_entry "the warning does not say the rest was kept"

# --- a second instance on a data directory reads the profile and saves nothing
profile in_use '"TotalCoins": {"int": 500}'
script coins_500 start "expect profile.TotalCoins == 500" "profile set TotalCoins 7"
run_with in_use 0 "is in use by another instance of the game; progress will not be saved" \
    flock "$work/data_in_use/.lock" "$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z \
    --data-dir "$work/data_in_use" --script "$work/coins_500.script"
grep -qF '"int": 500' "$work/data_in_use/settings.json" || fail in_use "the saved profile was overwritten"

# --- a data directory that cannot be written (permissions do not bind root: root runs it as nobody)
as_player=
[ "$(id -u)" -eq 0 ] && command -v runuser >/dev/null && as_player="runuser -u nobody --"
if [ "$(id -u)" -ne 0 ] || [ -n "$as_player" ]; then
    profile read_only '"TotalCoins": {"int": 500}'
    chmod 644 "$work/data_read_only/settings.json" "$work/coins_500.script"
    chmod 555 "$work/data_read_only"
    run_with read_only 0 "cannot be written (Permission denied); progress will not be saved" \
        $as_player "$kestrel" --headless --seed 7 --clock 2026-03-01T10:00:00Z \
        --data-dir "$work/data_read_only" --script "$work/coins_500.script"
    chmod 755 "$work/data_read_only"
    grep -qF '"int": 500' "$work/data_read_only/settings.json" || fail read_only "the saved profile was changed"
    [ "$(grep -c 'warning' "$work/read_only.err")" -eq 1 ] || fail read_only "more than the one warning line"
fi

# --- the durability hook: a kill right before a step of a save leaves the old file or the new one
crash_at() {
    name=$1 point=$2 want=$3 text=$4
    profile "$name" '"TotalCoins": {"int": 500}'
    cp "$work/data_$name/settings.json" "$work/$name.before"
    run_with "$name" "$want" "$text" env KESTREL_CRASH_AT="$point" "$kestrel" --headless --seed 7 \
        --clock 2026-03-01T10:00:00Z --data-dir "$work/data_$name" --autoplay 1
}
crash_at crash_before_rename rename:1 137 "kills itself before 'rename' of save 1"
cmp -s "$work/data_crash_before_rename/settings.json" "$work/crash_before_rename.before" ||
    fail crash_before_rename "the saved profile changed before the rename"
[ -f "$work/data_crash_before_rename/settings.json.tmp" ] || fail crash_before_rename "no new file was written"
crash_at crash_half_written partial:1 137 "kills itself before 'partial' of save 1"
cmp -s "$work/data_crash_half_written/settings.json" "$work/crash_half_written.before" ||
    fail crash_half_written "the saved profile changed"
crash_at crash_after_rename dirsync:1 137 "kills itself before 'dirsync' of save 1"
! cmp -s "$work/data_crash_after_rename/settings.json" "$work/crash_after_rename.before" &&
    grep -qF '"CurrentSessionNumberOfToday"' "$work/data_crash_after_rename/settings.json" ||
    fail crash_after_rename "the new profile is not in place"
[ ! -e "$work/data_crash_after_rename/settings.json.tmp" ] || fail crash_after_rename "the temporary file is left"
for point in rename: "rename:0" "rename:+2" " rename" "rename:2x" "Rename"; do
    crash_at crash_hook_malformed "$point" 0 "is not STEP[:N]"
done
crash_at crash_hook_unreached done:1000000 0 "kills itself before 'done' of save 1000000"

# --- content that does not load stops the game, naming the file, the entry and the field
mkdir -p "$work/install/bin"
cp "$kestrel" "$work/install/bin/kestrel"
cp -r assets "$work/install/assets"
sed -i '0,/"department": "Body"/s//"department": "Bodywork"/' "$work/install/assets/config/shop_items.json"
run_with broken_content 65 "assets/config/shop_items.json: entry 0: field department" \
    "$work/install/bin/kestrel" --headless --frames 1 --data-dir "$work/data_broken_content"
if grep -qF "$work" "$work/broken_content.err"; then fail broken_content "the message names the install path"; fi
rm -rf "$work/install"

[ "$failures" -eq 0 ] || { echo "$failures hardening case(s) failed" >&2; exit 1; }
echo "hardening cases passed"
