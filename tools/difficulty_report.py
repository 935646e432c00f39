#!/usr/bin/python3
"""Plays every classic level with each autopilot skill and several seeds, and reports the curve.

Each run (one skill, one seed) starts from a fresh profile and plays the levels in order, each
once, as a player who moves on whatever the result: a lost level is booked and the next one is
played anyway, so every level is tried by every skill. The robot's assembly carries over from
level to level as in a real game. Per level it prints the win rate of each skill, the suit
pieces left at the finish, the coins taken and the game time, and writes a Markdown report with
a plot (PNG) of the curve.

    tools/difficulty_report.py build/release/kestrel
    tools/difficulty_report.py build/release/kestrel --seeds 7,3,99 --out docs/difficulty
    tools/difficulty_report.py build/release/kestrel --skills expert --levels 40-50

Exits 1 when a run stalls, 0 otherwise (the curve's targets are reported, not enforced). The
plot needs Debian's python3-matplotlib, hence the system interpreter.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

LEVEL_COUNT = 82
GAME_LINE = re.compile(r"^autoplay: level (\d+) (won|lost) in ([\d.]+) s, (\d+) coins, (\d+) pieces left$")
CLOCK = "2026-03-01T10:00:00Z"


def parse_range(text):
    if "-" in text:
        a, b = text.split("-", 1)
        return list(range(int(a), int(b) + 1))
    return [int(x) for x in text.split(",")]


def script_for(levels):
    # The daily reward would open over the first lobby; the autopilot takes popups anyway, but
    # marking it paid keeps every run's economy the same.
    lines = ["profile set LastVipRewardEarnedDate " + CLOCK[:10], "profile set CurrentLevel %d" % levels[0], "start"]
    for i, n in enumerate(levels):
        if i > 0:
            lines.append("profile set CurrentLevel %d" % n)
        lines.append("autoplay")
    return "\n".join(lines) + "\n"


def run(kestrel, skill, seed, levels):
    work = tempfile.mkdtemp(prefix="kestrel-difficulty-")
    try:
        script = os.path.join(work, "levels.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_for(levels))
        proc = subprocess.run(
            [kestrel, "--headless", "--seed", str(seed), "--clock", CLOCK, "--skill", skill, "--data-dir",
             os.path.join(work, "data"), "--script", script],
            capture_output=True, text=True, timeout=3600)
        games = []
        for line in proc.stdout.splitlines():
            m = GAME_LINE.match(line.strip())
            if m:
                games.append({"level": int(m.group(1)), "won": m.group(2) == "won", "seconds": float(m.group(3)),
                              "coins": int(m.group(4)), "pieces": int(m.group(5))})
        error = None if proc.returncode == 0 else (proc.stderr.strip().splitlines() or ["exit %d" % proc.returncode])[-1]
        return skill, seed, games, error
    finally:
        shutil.rmtree(work, ignore_errors=True)


def layout_signature(path):
    """What makes a level's layout: its road length and its non-coin objects by kind and lane."""
    with open(path, encoding="utf-8") as f:
        level = json.load(f)
    things = []
    for obj in level["objects"]:
        if obj["kind"] == "Coin":
            continue
        x = obj["position"][0]
        lane = "L" if x < -1.0 else ("R" if x > 1.0 else "C")
        things.append(obj["kind"] + lane)
    return (level["length"], tuple(things))


def slope(xs, ys):
    if len(xs) < 2:
        return 0.0
    mx, my = statistics.fmean(xs), statistics.fmean(ys)
    den = sum((x - mx) ** 2 for x in xs)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / den if den else 0.0


def win_rate(table, skill, levels):
    games = [g for n in levels for g in table.get(skill, {}).get(n, [])]
    return sum(g["won"] for g in games) / len(games) if games else float("nan")


def percent(rate):
    return "-" if rate != rate else "%.0f %%" % (100 * rate)


def plot(table, skills, levels, path):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("difficulty_report: matplotlib is missing (apt-get install python3-matplotlib); no plot", file=sys.stderr)
        return False
    colours = {"novice": "#e4572e", "casual": "#f3a712", "expert": "#29335c"}
    fig, (top, bottom) = plt.subplots(2, 1, figsize=(11, 7), sharex=True)
    for skill in skills:
        rates = [win_rate(table, skill, [n]) * 100 for n in levels]
        top.plot(levels, rates, marker="o", markersize=3, linewidth=1.4, label=skill, color=colours.get(skill))
        pieces = [statistics.fmean(g["pieces"] for g in table[skill][n]) if table[skill].get(n) else float("nan")
                  for n in levels]
        bottom.plot(levels, pieces, marker="o", markersize=3, linewidth=1.4, label=skill, color=colours.get(skill))
    top.set_ylabel("levels won (%)")
    top.set_ylim(-5, 105)
    top.legend(loc="lower left")
    top.grid(alpha=0.3)
    bottom.set_ylabel("suit pieces left at the finish")
    bottom.set_xlabel("level")
    bottom.set_ylim(-0.5, 18)
    bottom.grid(alpha=0.3)
    fig.suptitle("Kestrel classic levels: the difficulty curve by autopilot skill")
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    return True


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.normpath(os.path.join(here, ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kestrel", nargs="?", default=os.path.join(repo, "build", "release", "kestrel"))
    parser.add_argument("--skills", default="novice,casual,expert")
    parser.add_argument("--seeds", default="7,3,99")
    parser.add_argument("--levels", default="1-%d" % LEVEL_COUNT)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--out", default=None, help="folder for report.md, results.json and curve.png")
    args = parser.parse_args()
    if not os.access(args.kestrel, os.X_OK):
        print("difficulty_report: no kestrel binary at '%s'" % args.kestrel, file=sys.stderr)
        return 64
    skills = args.skills.split(",")
    seeds = [int(s) for s in args.seeds.split(",")]
    levels = parse_range(args.levels)

    table = {skill: {} for skill in skills}
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        jobs = [pool.submit(run, args.kestrel, skill, seed, levels) for skill in skills for seed in seeds]
        for job in concurrent.futures.as_completed(jobs):
            skill, seed, games, error = job.result()
            if error:
                failed = True
                print("difficulty_report: %s seed %d stopped after %d games: %s" % (skill, seed, len(games), error),
                      file=sys.stderr)
            for g in games:
                table[skill].setdefault(g["level"], []).append(dict(g, seed=seed))

    rows = []
    header = "| level | " + " | ".join("%s won" % s for s in skills) + " | " + \
        " | ".join("%s pieces" % s for s in skills) + " | expert coins | expert s |"
    rows.append(header)
    rows.append("|" + "---|" * (3 + 2 * len(skills)))
    for n in levels:
        cells = []
        for s in skills:
            games = table[s].get(n, [])
            cells.append("%d/%d" % (sum(g["won"] for g in games), len(games)))
        for s in skills:
            games = table[s].get(n, [])
            cells.append("%.1f" % statistics.fmean(g["pieces"] for g in games) if games else "-")
        ref = table.get("expert", {}).get(n) or table[skills[-1]].get(n, [])
        coins = "%.0f" % statistics.fmean(g["coins"] for g in ref) if ref else "-"
        secs = "%.1f" % statistics.fmean(g["seconds"] for g in ref) if ref else "-"
        rows.append("| %d | %s | %s | %s |" % (n, " | ".join(cells), coins, secs))

    summary = []
    for s in skills:
        per_seed = []
        for seed in seeds:
            won = sum(1 for n in levels for g in table[s].get(n, []) if g["seed"] == seed and g["won"])
            per_seed.append("%d" % won)
        summary.append("- %s: levels won per seed (%s): %s of %d; win rate 1-10 %s, 11-39 %s, 40-82 %s"
                       % (s, ", ".join(str(x) for x in seeds), ", ".join(per_seed), len(levels),
                          percent(win_rate(table, s, range(1, 11))), percent(win_rate(table, s, range(11, 40))),
                          percent(win_rate(table, s, range(40, 83)))))
    if "expert" in table:
        xs, ys = [], []
        for n in levels:
            for g in table["expert"].get(n, []):
                xs.append(n)
                ys.append(g["pieces"])
        summary.append("- expert's pieces left: trend %.3f pieces per level (least squares over every game)"
                       % slope(xs, ys))
    level_dir = os.path.join(repo, "assets", "levels")
    same = []
    previous = None
    for n in range(1, LEVEL_COUNT + 1):
        path = os.path.join(level_dir, "Level_%d.json" % n)
        if not os.path.exists(path):
            continue
        sig = layout_signature(path)
        if previous is not None and sig == previous:
            same.append(n)
        previous = sig
    summary.append("- consecutive levels sharing a layout: %s" % (", ".join("%d-%d" % (n - 1, n) for n in same)
                                                                  if same else "none"))

    text = "\n".join(["# Difficulty report", "",
                      "Made by `tools/difficulty_report.py` (skills %s, seeds %s); each run plays the levels in "
                      "order from a fresh profile, each once." % (", ".join(skills), ", ".join(map(str, seeds))),
                      ""] + summary + ["", "![the curve](curve.png)", ""] + rows) + "\n"
    print("\n".join(summary))
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "report.md"), "w", encoding="utf-8") as f:
            f.write(text)
        with open(os.path.join(args.out, "results.json"), "w", encoding="utf-8") as f:
            json.dump({s: {str(n): table[s][n] for n in sorted(table[s])} for s in skills}, f, indent=1)
        plot(table, skills, levels, os.path.join(args.out, "curve.png"))
    else:
        print("\n".join(rows))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
