#!/usr/bin/env python3
"""Kills the game at random moments while it plays and saves, and checks after every kill that
the saved profile is whole: the state before the run or a later one, never a torn or lost file.

    tools/durability.py build/release/kestrel --kills 1000 [--seed 1] [--max-delay 3.0]

Each round starts from the last saved profile, lets the autopilot play, and sends SIGKILL after
a random delay. The profile must then parse, hold the format version, and have a level no lower
than before the kill (progress only moves on). Exits 1 at the first bad profile.
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def read_profile(path):
    with open(path, "rb") as f:
        doc = json.loads(f.read())
    if doc.get("version") != 1 or not isinstance(doc.get("values"), dict):
        raise ValueError("not a version 1 settings file")
    level = doc["values"].get("CurrentLevel", {"int": 1})
    return level.get("int", 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kestrel")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--max-delay", type=float, default=3.0)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="kestrel-durability-")
    data = os.path.join(work, "data")
    settings = os.path.join(data, "settings.json")
    level_before = 1
    bad = 0
    started = time.monotonic()
    try:
        for n in range(1, args.kills + 1):
            game = subprocess.Popen(
                [args.kestrel, "--headless", "--seed", str(n), "--data-dir", data, "--autoplay", "1000"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.0, args.max_delay))
            game.send_signal(signal.SIGKILL)
            game.wait()
            if not os.path.exists(settings):
                if level_before > 1:
                    print(f"kill {n}: the saved profile is gone", file=sys.stderr)
                    bad += 1
                    break
                continue
            try:
                level = read_profile(settings)
            except (ValueError, OSError) as error:
                print(f"kill {n}: the saved profile is unreadable: {error}", file=sys.stderr)
                shutil.copy(settings, os.path.join(os.getcwd(), f"durability-bad-{n}.json"))
                bad += 1
                break
            if level < level_before:
                print(f"kill {n}: the level went back from {level_before} to {level}", file=sys.stderr)
                bad += 1
                break
            level_before = level
            leftovers = [f for f in os.listdir(data) if f.startswith("settings.corrupt-")]
            if leftovers:
                print(f"kill {n}: a profile was moved aside as corrupt: {leftovers}", file=sys.stderr)
                bad += 1
                break
        wall = time.monotonic() - started
        print(f"durability: {n} kills, {bad} lost or corrupt profiles, level {level_before} reached, {wall:.0f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
