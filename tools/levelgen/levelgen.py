#!/usr/bin/env python3
"""Writes the classic level layouts assets/levels/Level_1.json ... Level_82.json.

The output depends only on this script and on the Rare items of assets/config/shop_items.json:
every level draws from its own generator seeded with its number, so running the script again
gives the same files byte for byte. `--check` compares instead of writing and fails when a
committed file is stale.

The format is described in assets/levels/README.md; the game's loader and its finishability
checks (game/configs/levels) must accept everything written here, and the shipped-levels
tests load every file through them.

    python3 tools/levelgen/levelgen.py            # rewrite assets/levels/
    python3 tools/levelgen/levelgen.py --check    # exit 1 when a file differs
"""

import argparse
import json
import math
import os
import sys

LEVEL_COUNT = 82

# Track geometry (metres). The track runs along +z from the start line at z = 0.
TRACK_WIDTH = 8.0
HALF = TRACK_WIDTH / 2
GROUND_THICKNESS = 1.0
GROUND_START = -6.0  # floor behind the start line, where the character lines up
PIECE_LENGTH = 24.0
MIN_PIECE_LENGTH = 8.0
BORDER_THICKNESS = 0.5
BORDER_HEIGHT = 1.0
RUNWAY_BORDER_HEIGHT = 2.0

# Nothing that hurts stands before RUN_UP; the last FINISH_CLEAR metres hold only coins.
RUN_UP = 12.0
FINISH_CLEAR = 8.0
MIN_GAP = 2.0
SUPER_AGGRESSIVE_MIN_Z = 45.0

PICKUP_HEIGHT = 1.0
COIN_SPACING = 1.5

# Sizes the game's checks assume for footprints (LevelLayoutChecker constants).
HAMMER_HEAD = 1.0
MIN_LANE = 1.2  # the narrowest lane the checker allows between hazards
SAW_THICKNESS = 0.4
ARROW_WALL_THICKNESS = 1.0

# End section, relative to the finish line z = length.
LOADING_SPOT = 6.0
ROBOT_SPOT = (-1.5, 12.0)
APRON_LENGTH = 15.0
ARENA_NEAR = 15.0
ARENA_FAR = 26.0
ARENA_WIDTH = 16.0
ARENA_HEIGHT = 8.0
FIGHTING_SPOT = 18.5
BOSS_SPOT = 21.5  # close enough for the fight camera beside the arena to frame both robots
DOOR_WIDTH = 2.0
DOOR_HEIGHT = 6.0
DOOR_THICKNESS = 0.5
FAR_DOOR_WIDTH = 6.0
PAD_COUNT = 20
PAD_DEPTH = 4.0
PAD_TRIGGER_HEIGHT = 20.0
RUNWAY_LEAD = 2.0
RUNWAY_TAIL = 4.0
BODY_FALL_HEIGHT = 3.0

# Level numbers at which each obstacle kind and weapon first appears. The first levels teach one
# thing each: steering (1), picking up (2), the dash (3), a trap (4), a ranged enemy (5); then
# one new thing a level until the mixes start at level 10.
WEAPON_INTRO = {"Dagger": 3, "Bow": 5, "Hammer": 6, "Shuriken": 8}
HAZARD_INTRO = {"Trap": 4, "Hammer": 7, "Saw": 9, "ArrowWall": 12}
WEAPON_RANGE = {"Dagger": 4.5, "Hammer": 4.5, "Shuriken": 8.0, "Bow": 10.0}
RANGED = ("Bow", "Shuriken")
# The suit items a new profile owns already; picking them up would give nothing.
STARTING_ITEMS = {"body_1", "hands_1", "legs_1", "helmet_1", "element_1", "element_2", "element_3", "element_4"}

MASK64 = (1 << 64) - 1


class Rng:
    """SplitMix64: small, fast and the same on every Python version."""

    def __init__(self, seed):
        self.state = (seed * 0x9E3779B97F4A7C15 + 0x632BE59BD9B4E019) & MASK64

    def next_u64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def unit(self):
        return (self.next_u64() >> 11) / float(1 << 53)

    def uniform(self, a, b):
        return a + (b - a) * self.unit()

    def randint(self, a, b):
        return a + self.next_u64() % (b - a + 1)

    def chance(self, p):
        return self.unit() < p

    def choice(self, items):
        return items[self.randint(0, len(items) - 1)]

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.randint(0, i)
            items[i], items[j] = items[j], items[i]


def r2(v):
    """Rounds to centimetres so the files stay short and exact."""
    return round(v * 100) / 100


# ---- difficulty curve -------------------------------------------------------------------------
#
# Levels 1 to 9 teach, one thing each. From level 10 the intensity climbs in waves of five: four
# levels that build up and a rest level after the hardest. The robot is finished about every
# third level by a player who keeps most of the suit; the level on which it will be finished (by
# the expected pieces of a steady player) is kept lighter, so that the player reaches the boss
# with the robot whole and the fight is that level's test.

TEACHING_LEVELS = 9
WAVE = (0.8, 0.92, 1.04, 1.16, 0.55)  # the intensity factor of each level of a wave; the last rests
ROBOT_PIECE_PROGRESS = 0.02
SUIT_PIECES = 17


def ramp(n):
    """0 at level 10, 1 at level 82; it climbs fastest early, where a new player learns most."""
    return max(0.0, min(1.0, (n - 10) / (LEVEL_COUNT - 10))) ** 0.5


def wave_factor(n):
    return WAVE[(n - 10) % len(WAVE)] if n >= 10 else 1.0


def is_rest_level(n):
    return n >= 10 and (n - 10) % len(WAVE) == len(WAVE) - 1


def expected_pieces(n):
    """What a steady player keeps at the finish: the whole suit early, about half at the end."""
    return SUIT_PIECES - round(9 * ramp(n))


def boss_levels():
    """The levels on which a steady player's robot is finished, from a fresh profile."""
    progress, out = 0.0, set()
    for n in range(1, LEVEL_COUNT + 1):
        progress += expected_pieces(n) * ROBOT_PIECE_PROGRESS
        if progress >= 1.0 - 1e-9:
            out.add(n)
            progress = 0.0
    return out


BOSS_LEVELS = boss_levels()


def intensity(n):
    """How much a level asks, 0 to about 1.2."""
    if n <= TEACHING_LEVELS:
        return 0.0
    value = (0.4 + 1.2 * ramp(n)) * wave_factor(n)
    if n in BOSS_LEVELS:
        value *= 0.85
    return value


def level_length(n):
    length = 60.0 + 3.0 * (n - 1)
    if is_rest_level(n):
        length -= 12.0
    return length


def has_key(n):
    return n % 2 == 0


def has_rare_item(n):
    return n >= 3


def wrench_count(n):
    return 0 if n < 4 else 1 + (n >= 25)


def available(table, n):
    return [name for name, first in table.items() if n >= first]


# ---- the level being written -------------------------------------------------------------------

class Level:
    def __init__(self, n, rare_item):
        self.n = n
        self.rng = Rng(n)
        self.i = intensity(n)
        self.length = level_length(n)
        self.objects = []
        self.walls = 0
        self.rare_item = rare_item
        self.patterns = []

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def pickup(self, kind, x, z, **extra):
        obj = {"kind": kind, "position": [r2(x), PICKUP_HEIGHT, r2(z)]}
        obj.update(extra)
        return self.add(obj)

    def coin(self, x, z):
        return self.pickup("Coin", x, z)

    def side(self):
        return -1 if self.rng.chance(0.5) else 1

    def lerp(self, a, b):
        """a at intensity 0, b at intensity 1."""
        return a + (b - a) * min(self.i, 1.2)


# ---- the pieces a level is made of -------------------------------------------------------------
#
# A beat is a stretch of track with one idea: a group of enemies, a row of traps with a gap to
# steer through, a saw, a hammer, an arrow wall, a wall of blocks. Each beat function places its
# objects from z0 and returns nothing; `BEATS` says how deep each is.

def wall(level, x, z, columns, rows):
    level.walls += 1
    level.add({"kind": "WallBlockGroup", "name": "Wall_%d" % level.walls, "position": [r2(x), 0, r2(z)],
               "rows": rows, "columns": columns, "blockSize": 1.0})


def enemy(level, weapon, x, z, big=False, aggressive=False):
    level.add({"kind": "Enemy", "position": [r2(x), 0, r2(z)], "rotationY": 180, "weaponType": weapon,
               "superAggressive": aggressive, "attackPower": 2 if big else 1,
               "range": WEAPON_RANGE[weapon], "scale": 1.4 if big else 1.0})


def trap(level, x, z, width, depth=2.0):
    level.add({"kind": "Trap", "position": [r2(x), 0, r2(z)], "size": [r2(width), r2(depth)]})


def trap_row(level, z, gap_x, gap):
    """Traps across the track but for a gap of `gap` metres centred on gap_x."""
    left_end = gap_x - gap / 2
    right_start = gap_x + gap / 2
    if left_end + HALF > 0.6:
        width = left_end + HALF
        trap(level, -HALF + width / 2, z, width)
    if HALF - right_start > 0.6:
        width = HALF - right_start
        trap(level, right_start + width / 2, z, width)


def beat_walls(level, z0, depth):
    rng, n = level.rng, level.n
    max_columns = min(5, 2 + n // 15)
    max_rows = min(3, 1 + n // 20)
    if depth > 4.0:
        # A chicane: one group on each side, the lane swings between them.
        first = level.side()
        for k, z in enumerate((z0 + 1.5, z0 + depth - 1.5)):
            columns = rng.randint(2, min(4, max_columns))
            s = first if k == 0 else -first
            wall(level, s * (HALF - columns / 2), z, columns, rng.randint(1, max_rows))
        return
    columns = rng.randint(2, max_columns)
    x = 0.0 if columns <= 3 and rng.chance(0.4) else level.side() * (HALF - columns / 2)
    z = z0 + depth / 2
    wall(level, x, z, columns, rng.randint(1, max_rows))
    # Coins behind the blocks reward smashing through them.
    for k in range(2):
        level.coin(x, z + 1.75 + k * COIN_SPACING)


def enemy_weapons(level, count):
    rng = level.rng
    weapons = available(WEAPON_INTRO, level.n)
    ranged = [w for w in weapons if w in RANGED]
    chosen = []
    for _ in range(count):
        if ranged and rng.chance(level.lerp(0.2, 0.6)):
            chosen.append(rng.choice(ranged))
        else:
            chosen.append(rng.choice(weapons))
    return chosen


def beat_enemies(level, z0, count, formation):
    """A group: a line across the track, a column down one lane, or a flank on both sides."""
    rng, n = level.rng, level.n
    chosen = enemy_weapons(level, count)
    for weapon, first in WEAPON_INTRO.items():
        if n == first and weapon not in chosen:
            chosen[0] = weapon
    chosen.sort(key=lambda w: WEAPON_RANGE[w])  # melee in front, archers behind
    lanes = [-2.6, 0.0, 2.6]
    start = rng.randint(0, 2)
    for k, weapon in enumerate(chosen):
        if formation == "line":
            x = lanes[(start + k) % 3] + rng.uniform(-0.4, 0.4)
            z = z0 + 3.0 + 2.0 * (k // 3) + (1.0 if weapon in RANGED else 0.0)
        elif formation == "flank":
            x = (-1 if k % 2 == 0 else 1) * rng.uniform(2.4, 3.3)
            z = z0 + 3.0 + 2.5 * (k // 2)
        else:  # column
            x = lanes[start] + rng.uniform(-0.5, 0.5)
            z = z0 + 3.0 + 2.5 * k
        big = weapon in ("Hammer", "Dagger") and n >= 25 and rng.chance(level.lerp(0.05, 0.35))
        aggressive = n >= 20 and z >= SUPER_AGGRESSIVE_MIN_Z and rng.chance(level.lerp(0.05, 0.35))
        enemy(level, weapon, x, z, big, aggressive)


def enemy_depth(count, formation):
    if formation == "line":
        return 5.0 + 2.0 * ((count - 1) // 3)
    if formation == "flank":
        return 4.0 + 2.5 * ((count + 1) // 2)
    return 4.0 + 2.5 * count


def beat_trap_row(level, z0):
    """One row of traps with a gap to steer through; the gap narrows with the intensity."""
    rng = level.rng
    gap = r2(max(1.5, level.lerp(3.6, 1.6)))
    gap_x = rng.uniform(-HALF + gap / 2 + 0.2, HALF - gap / 2 - 0.2)
    trap_row(level, z0 + 1.5, gap_x, gap)
    level.coin(gap_x, z0 + 1.5)


def beat_trap_slalom(level, z0):
    """Two rows whose gaps lie on opposite sides: steer one way, then the other."""
    rng = level.rng
    gap = r2(max(1.5, level.lerp(3.2, 1.6)))
    s = level.side()
    for k in range(2):
        side = s if k == 0 else -s
        gap_x = side * rng.uniform(HALF - gap / 2 - 1.2, HALF - gap / 2 - 0.2)
        trap_row(level, z0 + 1.5 + 4.5 * k, gap_x, gap)
        level.coin(gap_x, z0 + 1.5 + 4.5 * k)


def beat_hammer(level, z0, centred):
    rng = level.rng
    arm = 3.0
    angle = level.lerp(30.0, 55.0)
    if centred:
        # A hammer over the middle leaves a lane on each side.
        widest = math.degrees(math.asin((HALF - MIN_LANE - 0.1 - HAMMER_HEAD / 2) / arm))
        angle = min(angle, widest)
    angle = r2(angle)
    reach = arm * math.sin(math.radians(angle)) + HAMMER_HEAD / 2
    x = 0.0 if centred else level.side() * (HALF - reach - 0.05)
    level.add({"kind": "Hammer", "position": [r2(x), 0, r2(z0 + 2.0)], "armLength": arm,
               "swingAngle": angle, "period": r2(level.lerp(2.2, 1.3)), "phase": r2(rng.unit())})


def beat_saws(level, z0, count):
    rng = level.rng
    radius = 0.8
    travel = r2(level.lerp(1.5, 3.2))
    s = level.side()
    for k in range(count):
        side = s if k % 2 == 0 else -s
        x = side * (HALF - travel / 2 - radius - 0.05)
        level.add({"kind": "Saw", "position": [r2(x), 0, r2(z0 + 2.0 + 3.0 * k)], "radius": radius,
                   "travel": travel, "period": r2(level.lerp(2.5, 1.4)), "phase": r2(rng.unit())})


def arrow_count(level):
    return 4 + int(round(4 * min(level.i, 1.0)))


def beat_arrow_wall(level, z0):
    rng = level.rng
    arrows = arrow_count(level)
    s = level.side()
    wall_x = s * (HALF + BORDER_THICKNESS + ARROW_WALL_THICKNESS / 2)
    wall_z = z0 + 3.0 + arrows * 1.0 / 2
    button_x = rng.choice([-1.5, 0.0, 1.5])
    level.add({"kind": "ArrowWall", "position": [r2(wall_x), 0, r2(wall_z)], "rotationY": 90 if s < 0 else -90,
               "arrows": arrows, "arrowSpacing": 1.0,
               "button": {"position": [button_x, 0, r2(z0 + 1.0)], "size": [1.2, 1.2]}})


def beat_depth(level, beat):
    kind, arg = beat
    if kind == "Enemies":
        return enemy_depth(*arg)
    if kind == "Walls":
        return arg
    if kind == "TrapRow":
        return 3.0
    if kind == "TrapSlalom":
        return 7.5
    if kind == "Hammer":
        return 4.0
    if kind == "Saws":
        return 1.0 + 3.0 * arg
    if kind == "ArrowWall":
        return 4.0 + arrow_count(level)
    raise ValueError(kind)


def place_beat(level, z0, beat):
    kind, arg = beat
    if kind == "Enemies":
        beat_enemies(level, z0, *arg)
    elif kind == "Walls":
        beat_walls(level, z0, arg)
    elif kind == "TrapRow":
        beat_trap_row(level, z0)
    elif kind == "TrapSlalom":
        beat_trap_slalom(level, z0)
    elif kind == "Hammer":
        beat_hammer(level, z0, arg)
    elif kind == "Saws":
        beat_saws(level, z0, arg)
    elif kind == "ArrowWall":
        beat_arrow_wall(level, z0)
    else:
        raise ValueError(kind)


# ---- what each level holds ---------------------------------------------------------------------

def teaching_beats(n):
    """Levels 1 to 9: one new thing each, shown on its own before anything else."""
    plans = {
        1: [("Walls", 3.0), ("Walls", 7.0), ("Walls", 3.0)],                     # steer round blocks
        2: [("Walls", 3.0), ("Walls", 7.0)],                                      # pick-ups off the line
        3: [("Enemies", (1, "column")), ("Walls", 3.0), ("Enemies", (1, "column")),
            ("Enemies", (2, "line"))],                                             # the dash
        4: [("TrapRow", None), ("Enemies", (1, "column")), ("TrapRow", None), ("Enemies", (2, "line"))],
        5: [("Enemies", (1, "column")), ("Walls", 3.0), ("Enemies", (2, "line")), ("TrapRow", None)],
        6: [("Enemies", (1, "column")), ("TrapRow", None), ("Enemies", (2, "line")), ("Walls", 7.0),
            ("Enemies", (2, "line"))],
        7: [("Hammer", False), ("Enemies", (2, "line")), ("TrapRow", None), ("Enemies", (2, "column"))],
        8: [("Enemies", (1, "column")), ("TrapSlalom", None), ("Enemies", (2, "line")), ("Hammer", False),
            ("Enemies", (2, "flank"))],
        9: [("Saws", 1), ("Enemies", (2, "line")), ("TrapRow", None), ("Enemies", (2, "column")),
            ("Walls", 3.0)],
    }
    return list(plans[n])


def mixed_beats(level):
    """From level 10: beats drawn by the intensity until the track is full."""
    rng, n, i = level.rng, level.n, level.i
    hazards = ["TrapRow", "TrapSlalom"]
    if n >= HAZARD_INTRO["Hammer"]:
        hazards.append("Hammer")
    if n >= HAZARD_INTRO["Saw"]:
        hazards.append("Saws")
    if n >= HAZARD_INTRO["ArrowWall"]:
        hazards.append("ArrowWall")
    formations = ["line", "column"] + (["flank"] if n >= 8 else [])
    largest = 2 + (n >= 15) + (n >= 30) + (n >= 50) + (n >= 65)
    gap = max(MIN_GAP + 0.1, level.lerp(5.0, 0.8))
    space = level.length - RUN_UP - FINISH_CLEAR
    beats, used = [], 0.0
    new_hazard = [k for k, first in HAZARD_INTRO.items() if first == n]
    if new_hazard:
        kind = {"Hammer": "Hammer", "Saw": "Saws", "ArrowWall": "ArrowWall", "Trap": "TrapRow"}[new_hazard[0]]
        beats.append((kind, False if kind == "Hammer" else (1 if kind == "Saws" else None)))
        used += beat_depth(level, beats[-1])
    # Groups of enemies weigh more as the levels get harder; a wall of blocks always has its
    # chance.
    enemies_share = min(0.5, level.lerp(0.34, 0.5))
    hazards_share = 0.42
    while True:
        roll = rng.unit()
        if roll < enemies_share:
            count = rng.randint(max(1, largest - 2), largest)
            beat = ("Enemies", (count, rng.choice(formations)))
        elif roll < enemies_share + hazards_share:
            kind = rng.choice(hazards + ["TrapRow", "TrapSlalom"])
            if kind == "Hammer":
                beat = (kind, rng.chance(0.5))
            elif kind == "Saws":
                beat = (kind, rng.randint(1, 2 + (i > 0.7)))
            else:
                beat = (kind, None)
        else:
            beat = ("Walls", 7.0 if rng.chance(0.4) else 3.0)
        depth = beat_depth(level, beat)
        if used + depth + gap * (len(beats) + 2) > space:
            break
        beats.append(beat)
        used += depth
    # A new hazard kind stays first; the rest in the order drawn.
    return beats


def build_track(level):
    n = level.n
    beats = teaching_beats(n) if n <= TEACHING_LEVELS else mixed_beats(level)
    depths = [beat_depth(level, b) for b in beats]
    space = level.length - RUN_UP - FINISH_CLEAR
    gap = (space - sum(depths)) / (len(beats) + 1)
    if gap < MIN_GAP - 1e-6:
        raise SystemExit("level %d: %.1f m of content does not fit in %.1f m" % (n, sum(depths), space))
    level.patterns = [b[0] for b in beats]

    gaps = []
    z = RUN_UP
    for beat, depth in zip(beats, depths):
        gaps.append((z, z + gap))
        z += gap
        place_beat(level, z, beat)
        z += depth
    gaps.append((z, level.length - FINISH_CLEAR))

    # Special pick-ups: wrenches after the first third, the key in the middle, the rare item late.
    specials = {k: [] for k in range(len(gaps))}
    last = len(gaps) - 1
    for k in range(wrench_count(n)):
        specials[min(last, 1 + (k + 1) * last // (wrench_count(n) + 1))].append(("Wrench", {}))
    if has_key(n):
        specials[max(1, last // 2)].append(("Key", {}))
    if level.rare_item:
        specials[max(1, (3 * last) // 4)].append(("RareItem", {"itemId": level.rare_item}))
    for k, (g0, g1) in enumerate(gaps):
        fill_gap(level, g0, g1, specials[k], teach_steering=(n <= 2))

    # The run-up teaches picking up coins; the last stretch before the finish is a coin run.
    for k in range(int((RUN_UP - 4.0) // COIN_SPACING)):
        level.coin(0.0, 4.0 + k * COIN_SPACING)
    z = level.length - FINISH_CLEAR + 1.0
    while z <= level.length - 1.0:
        level.coin(0.0, z)
        z += COIN_SPACING


def fill_gap(level, z0, z1, specials, teach_steering=False):
    """Coins along a line through the gap; the special pick-ups stand beside it. On the first
    levels the coins swing from lane to lane, so that following them teaches steering."""
    rng = level.rng
    count = int((z1 - z0 - 0.5) // COIN_SPACING)
    start = z0 + ((z1 - z0) - (count - 1) * COIN_SPACING) / 2 if count > 0 else z0
    x = rng.choice([-2.0, 0.0, 2.0])
    for k in range(count):
        cx = x
        if teach_steering and count > 2:
            cx = 2.2 * math.sin(math.pi * k / (count - 1)) * (1 if x >= 0 else -1)
        level.coin(cx, start + k * COIN_SPACING)
    for k, (kind, extra) in enumerate(specials):
        side_x = 2.0 if x <= 0 else -2.0
        if x == 0.0 and k % 2 == 1:
            side_x = -side_x
        level.pickup(kind, side_x + (0.5 if side_x > 0 else -0.5), (z0 + z1) / 2 + k * 1.2, **extra)


# ---- floor, borders and the end section ----------------------------------------------------------

def box(x, y, z, sx, sy, sz):
    return {"position": [r2(x), r2(y), r2(z)], "size": [r2(sx), r2(sy), r2(sz)]}


def track_pieces(length):
    """Contiguous pieces from GROUND_START to the finish line; a short remainder joins the last."""
    cuts = [GROUND_START]
    while length - cuts[-1] > PIECE_LENGTH + MIN_PIECE_LENGTH:
        cuts.append(cuts[-1] + PIECE_LENGTH)
    cuts.append(length)
    return list(zip(cuts[:-1], cuts[1:]))


def build_floor(level):
    f = level.length
    ground, borders = [], []
    for z0, z1 in track_pieces(f):
        ground.append(box(0, -GROUND_THICKNESS / 2, (z0 + z1) / 2, TRACK_WIDTH, GROUND_THICKNESS, z1 - z0))
        for s in (-1, 1):
            borders.append(box(s * (HALF + BORDER_THICKNESS / 2), BORDER_HEIGHT / 2, (z0 + z1) / 2,
                               BORDER_THICKNESS, BORDER_HEIGHT, z1 - z0))
    # Finish apron with the loading spot and the robot, the arena floor, the runway floor.
    ground.append(box(0, -GROUND_THICKNESS / 2, f + APRON_LENGTH / 2, TRACK_WIDTH, GROUND_THICKNESS, APRON_LENGTH))
    ground.append(box(0, -GROUND_THICKNESS / 2, f + (ARENA_NEAR + ARENA_FAR) / 2, ARENA_WIDTH, GROUND_THICKNESS,
                      ARENA_FAR - ARENA_NEAR))
    r0, r1 = runway_span(f)
    ground.append(box(0, -GROUND_THICKNESS / 2, (r0 + r1) / 2, TRACK_WIDTH, GROUND_THICKNESS, r1 - r0))
    # The flung boss slides between walls instead of falling off the runway.
    for s in (-1, 1):
        borders.append(box(s * (HALF + BORDER_THICKNESS / 2), RUNWAY_BORDER_HEIGHT / 2, (r0 + r1) / 2,
                           BORDER_THICKNESS, RUNWAY_BORDER_HEIGHT, r1 - r0))
    return ground, borders


def runway_span(f):
    r0 = f + ARENA_FAR
    return r0, r0 + RUNWAY_LEAD + PAD_COUNT * PAD_DEPTH + RUNWAY_TAIL


def spot(x, z, rotation=None):
    out = {"position": [r2(x), 0, r2(z)]}
    if rotation is not None:
        out["rotationY"] = rotation
    return out


def build_end(level):
    f = level.length
    arena_z = f + (ARENA_NEAR + ARENA_FAR) / 2
    r0, r1 = runway_span(f)
    pads_z0 = r0 + RUNWAY_LEAD
    pads = []
    for i in range(PAD_COUNT):
        pad = box(0, PAD_TRIGGER_HEIGHT / 2, pads_z0 + PAD_DEPTH * (i + 0.5), TRACK_WIDTH, PAD_TRIGGER_HEIGHT, PAD_DEPTH)
        pad["value"] = round(1.0 + 0.1 * i, 1)
        pads.append(pad)
    runway = box(0, PAD_TRIGGER_HEIGHT / 2, (r0 + r1) / 2, TRACK_WIDTH, PAD_TRIGGER_HEIGHT, r1 - r0)
    runway["pads"] = pads
    arena = box(0, ARENA_HEIGHT / 2, arena_z, ARENA_WIDTH, ARENA_HEIGHT, ARENA_FAR - ARENA_NEAR)
    arena["fightingSpot"] = spot(0, f + FIGHTING_SPOT, 0)
    arena["leftDoor"] = box(-DOOR_WIDTH / 2, DOOR_HEIGHT / 2, f + ARENA_NEAR, DOOR_WIDTH, DOOR_HEIGHT, DOOR_THICKNESS)
    arena["rightDoor"] = box(DOOR_WIDTH / 2, DOOR_HEIGHT / 2, f + ARENA_NEAR, DOOR_WIDTH, DOOR_HEIGHT, DOOR_THICKNESS)
    fall_length = r1 - pads_z0
    return {
        "finishTrigger": box(0, 2.0, f, TRACK_WIDTH, 4.0, 1.0),
        "loadingSpot": spot(0, f + LOADING_SPOT),
        "robotSpot": spot(ROBOT_SPOT[0], f + ROBOT_SPOT[1], 180),
        "finalArena": arena,
        "bossSpot": spot(0, f + BOSS_SPOT, 180),
        "farDoor": box(0, DOOR_HEIGHT / 2, f + ARENA_FAR, FAR_DOOR_WIDTH, DOOR_HEIGHT, DOOR_THICKNESS),
        "bodyFallZone": box(0, BODY_FALL_HEIGHT / 2, pads_z0 + fall_length / 2, TRACK_WIDTH, BODY_FALL_HEIGHT,
                            fall_length),
        "runway": runway,
    }


def hazard_footprint(obj):
    """(x0, x1, z0, z1) of what hurts on the floor, as the game's checker measures it."""
    x, z = obj["position"][0], obj["position"][2]
    if obj["kind"] == "Trap":
        hx, hz = obj["size"][0] / 2, obj["size"][1] / 2
    elif obj["kind"] == "Hammer":
        hx, hz = obj["armLength"] * math.sin(math.radians(obj["swingAngle"])) + HAMMER_HEAD / 2, HAMMER_HEAD / 2
    elif obj["kind"] == "Saw":
        hx, hz = obj["travel"] / 2 + obj["radius"], SAW_THICKNESS / 2
    else:
        return None
    return (x - hx, x + hx, z - hz, z + hz)


def narrowest_lane(objects):
    prints = [fp for fp in (hazard_footprint(o) for o in objects) if fp]
    cuts = sorted(c for fp in prints for c in (fp[2], fp[3]))
    narrowest = TRACK_WIDTH
    for a, b in zip(cuts, cuts[1:]):
        if b - a < 1e-4:
            continue
        z = (a + b) / 2
        blocked = sorted((fp[0], fp[1]) for fp in prints if fp[2] < z < fp[3])
        widest, reached = 0.0, -HALF
        for x0, x1 in blocked:
            widest = max(widest, min(x0, HALF) - reached)
            reached = max(reached, x1)
        narrowest = min(narrowest, max(widest, HALF - reached))
    return narrowest


def layout_signature(layout):
    """What makes a layout: the road's length and what stands on it, by kind and lane (left,
    centre, right), coins aside."""
    things = []
    for obj in layout["objects"]:
        if obj["kind"] == "Coin":
            continue
        x = obj["position"][0]
        things.append(obj["kind"] + ("L" if x < -1.0 else ("R" if x > 1.0 else "C")))
    return (layout["length"], tuple(things))


def build_level(n, rare_item):
    level = Level(n, rare_item)
    build_track(level)
    if narrowest_lane(level.objects) < MIN_LANE + 0.05:
        raise SystemExit("level %d: the hazards leave no lane %.1f m wide" % (n, MIN_LANE))
    ground, borders = build_floor(level)
    # Objects in track order make the files easy to read.
    order = {"Coin": 0}
    level.objects.sort(key=lambda o: (o["position"][2], o["position"][0], order.get(o["kind"], 1)))
    return {
        "number": n,
        "length": level.length,
        "trackWidth": TRACK_WIDTH,
        "ground": ground,
        "borders": borders,
        "objects": level.objects,
        "end": build_end(level),
    }


# ---- rare items ------------------------------------------------------------------------------------

def rare_item_ids(shop_items_path):
    with open(shop_items_path, encoding="utf-8") as f:
        items = json.load(f)["configs"]
    ids = [item["id"] for item in items if item.get("type") == "Rare" and item["id"] not in STARTING_ITEMS]
    if not ids:
        raise SystemExit("%s: no Rare items to place in the levels" % shop_items_path)
    # A fixed shuffle spreads the departments over the levels.
    Rng(7919).shuffle(ids)
    return ids


def rare_item_for(n, ids):
    if not has_rare_item(n):
        return None
    return ids[(n - 3) % len(ids)]


# ---- output ------------------------------------------------------------------------------------------

def fmt_number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    v = round(v, 3)
    if v == int(v):
        return str(int(v))
    return ("%.3f" % v).rstrip("0")


def fmt_value(v):
    if isinstance(v, dict):
        return "{" + ", ".join('"%s": %s' % (k, fmt_value(x)) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(fmt_value(x) for x in v) + "]"
    if isinstance(v, str):
        return json.dumps(v)
    return fmt_number(v)


def render(layout):
    """Top-level fields one per line, every record of a list on a line of its own."""
    lines = ["{"]
    keys = list(layout.keys())
    for i, key in enumerate(keys):
        value = layout[key]
        comma = "," if i + 1 < len(keys) else ""
        if isinstance(value, list):
            lines.append('  "%s": [' % key)
            for j, item in enumerate(value):
                lines.append("    " + fmt_value(item) + ("," if j + 1 < len(value) else ""))
            lines.append("  ]" + comma)
        elif isinstance(value, dict):
            lines.append('  "%s": {' % key)
            sub = list(value.keys())
            for j, k in enumerate(sub):
                item = value[k]
                end = "," if j + 1 < len(sub) else ""
                if isinstance(item, dict) and any(isinstance(x, list) and x and isinstance(x[0], dict)
                                                  for x in item.values()):
                    lines.append('    "%s": {' % k)
                    parts = list(item.items())
                    for m, (kk, vv) in enumerate(parts):
                        e = "," if m + 1 < len(parts) else ""
                        if isinstance(vv, list) and vv and isinstance(vv[0], dict):
                            lines.append('      "%s": [' % kk)
                            for q, pad in enumerate(vv):
                                lines.append("        " + fmt_value(pad) + ("," if q + 1 < len(vv) else ""))
                            lines.append("      ]" + e)
                        else:
                            lines.append('      "%s": %s%s' % (kk, fmt_value(vv), e))
                    lines.append("    }" + end)
                else:
                    lines.append('    "%s": %s%s' % (k, fmt_value(item), end))
            lines.append("  }" + comma)
        else:
            lines.append('  "%s": %s%s' % (key, fmt_value(value), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(repo, "assets"), help="the assets folder")
    parser.add_argument("--out", default=None, help="where to write (default: ASSETS/levels)")
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    args = parser.parse_args()
    out = args.out or os.path.join(args.assets, "levels")
    ids = rare_item_ids(os.path.join(args.assets, "config", "shop_items.json"))
    stale = []
    layouts = [build_level(n, rare_item_for(n, ids)) for n in range(1, LEVEL_COUNT + 1)]
    for previous, layout in zip(layouts, layouts[1:]):
        if layout_signature(previous) == layout_signature(layout):
            raise SystemExit("levels %d and %d share a layout" % (previous["number"], layout["number"]))
    if not args.check:
        os.makedirs(out, exist_ok=True)
    for n, layout in enumerate(layouts, start=1):
        text = render(layout)
        path = os.path.join(out, "Level_%d.json" % n)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if stale:
        print("stale level files (run tools/levelgen/levelgen.py):", file=sys.stderr)
        for path in stale:
            print("  " + path, file=sys.stderr)
        return 1
    if not args.check:
        print("wrote %d levels to %s" % (LEVEL_COUNT, out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
