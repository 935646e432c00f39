#!/usr/bin/env python3
"""Kills the game at random moments and at each step of a save while it plays, and checks after
every kill that the saved profile is whole: the state before the kill or a later one, never a
torn or lost file.

    tools/durability.py build/release/kestrel --kills 1000 [--seed 1] [--max-delay 3.0]

Each round starts from the last saved profile and lets the autopilot play. Half the rounds send
SIGKILL after a random delay; the other half arm the game's own save hook (KESTREL_CRASH_AT), so
it kills itself right before one step of its Nth save: write, partial (half the bytes written),
fsync, rename, dirsync or done, in turn. After every kill the profile must parse, hold the
format version, have a level no lower than before (progress only moves on), and nothing may have
been moved aside as corrupt. A kill before the rename must leave the previous file: byte for byte
the file the round started from when it was the round's first save, and the unrenamed temporary
file beside it. A kill after the rename must leave no temporary file. Prints a line every
--every kills and one at the end; exits 1 at the first bad profile.
"""
import argparse
import collections
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STEPS = ["write", "partial", "fsync", "rename", "dirsync", "done"]
BEFORE_RENAME = {"write", "partial", "fsync", "rename"}
# A round whose hook is not reached in this long is killed from outside and counted as such.
STEP_TIMEOUT = 60.0


def read_profile(path):
    with open(path, "rb") as f:
        doc = json.loads(f.read())
    if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
        raise ValueError("not a version 1 settings file")
    level = doc["values"].get("CurrentLevel", {"int": 1})
    return level.get("int", 1)


def read_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Round:
    """One start of the game and its kill: `kind` is "random" or the save step."""

    def __init__(self, kestrel, data, seed, kind, save, delay):
        self.kind = kind
        self.save = save
        env = dict(os.environ)
        env.pop("KESTREL_CRASH_AT", None)
        if kind != "random":
            env["KESTREL_CRASH_AT"] = f"{kind}:{save}"
        game = subprocess.Popen(
            [kestrel, "--headless", "--seed", str(seed), "--data-dir", data, "--autoplay", "1000"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        if kind == "random":
            time.sleep(delay)
            game.send_signal(signal.SIGKILL)
            game.wait()
            self.reached = True
            return
        try:
            game.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            game.send_signal(signal.SIGKILL)
            game.wait()
        # The hook kills with SIGKILL; any other end means it was not reached.
        self.reached = game.returncode == -signal.SIGKILL
        self.status = game.returncode


def check(n, rnd, data, settings, before, level_before):
    """The fault after round `rnd` as text, or None; also returns the level now."""
    after = read_bytes(settings)
    if after is None:
        return ("the saved profile is gone" if before is not None else None), level_before
    try:
        level = read_profile(settings)
    except (ValueError, OSError) as error:
        shutil.copy(settings, os.path.join(os.getcwd(), f"durability-bad-{n}.json"))
        return f"the saved profile is unreadable: {error}", level_before
    if level < level_before:
        return f"the level went back from {level_before} to {level}", level
    leftovers = [f for f in os.listdir(data) if f.startswith("settings.corrupt-")]
    if leftovers:
        return f"a profile was moved aside as corrupt: {leftovers}", level
    if rnd.kind == "random" or not rnd.reached:
        return None, level
    tmp_left = os.path.exists(settings + ".tmp")
    if rnd.kind in BEFORE_RENAME:
        if not tmp_left:
            return f"killed before the rename, yet no temporary file is left", level
        if rnd.save == 1 and before is not None and after != before:
            return "killed before the rename of the first save, yet the profile changed", level
    elif tmp_left:
        return f"killed after the rename, yet the temporary file is still there", level
    return None, level


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kestrel")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=3.0, help="longest wait of a random kill, s")
    parser.add_argument("--max-save", type=int, default=100, help="latest save a step kill waits for")
    parser.add_argument("--every", type=int, default=50, help="kills between progress lines")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="kestrel-durability-")
    data = os.path.join(work, "data")
    settings = os.path.join(data, "settings.json")
    level_before = 1
    kinds = collections.Counter()
    missed = collections.Counter()
    bad = 0
    n = 0
    started = time.monotonic()

    def summary():
        wall = time.monotonic() - started
        per_kind = ", ".join(f"{k} {kinds[k]}" for k in ["random"] + STEPS if kinds[k])
        not_reached = sum(missed.values())
        extra = f"; {not_reached} step kill(s) not reached, killed from outside" if not_reached else ""
        return (f"{n} kills ({per_kind}){extra}, {bad} lost or corrupt profiles, "
                f"level {level_before} reached, {wall:.0f} s")

    try:
        for n in range(1, args.kills + 1):
            if n % 2:
                kind, save = "random", 0
            else:
                kind = STEPS[(n // 2) % len(STEPS)]
                save = 1 if rng.random() < 0.25 else rng.randint(1, args.max_save)
            delay = rng.uniform(0.0, args.max_delay)
            before = read_bytes(settings)
            rnd = Round(args.kestrel, data, n, kind, save, delay)
            kinds[kind] += 1
            if not rnd.reached:
                missed[kind] += 1
            fault, level_before = check(n, rnd, data, settings, before, level_before)
            if fault:
                at = kind if kind == "random" else f"before {kind} of save {save}"
                print(f"kill {n} ({at}): {fault}", file=sys.stderr, flush=True)
                bad += 1
                break
            if n % args.every == 0:
                print(f"durability: {summary()}", flush=True)
        if n % args.every:
            print(f"durability: {summary()}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
