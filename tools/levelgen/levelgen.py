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

# Level numbers at which each obstacle kind and weapon first appears (taught on its own level).
HAZARD_INTRO = {"Trap": 3, "Hammer": 6, "Saw": 10, "ArrowWall": 14}
WEAPON_INTRO = {"Dagger": 1, "Hammer": 3, "Shuriken": 5, "Bow": 8}
WEAPON_RANGE = {"Dagger": 4.5, "Hammer": 4.5, "Shuriken": 8.0, "Bow": 10.0}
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

def level_length(n):
    return 60.0 + 3.0 * (n - 1)


def enemy_count(n):
    return 2 + (n - 1) * 20 // 81


def hazard_count(n):
    return 0 if n < HAZARD_INTRO["Trap"] else 1 + (n - 3) * 11 // 79


def wall_count(n):
    return 1 + (n - 1) * 4 // 81


def wrench_count(n):
    return 0 if n < 3 else 1 + (n >= 25) + (n >= 55)


def has_key(n):
    return n % 2 == 0


def has_rare_item(n):
    return n >= 3


def difficulty(n):
    return (n - 1) / (LEVEL_COUNT - 1)


def available(table, n):
    return [name for name, first in table.items() if n >= first]


# ---- beats: the stretches of track that hold one obstacle or one group of enemies -------------

class Level:
    def __init__(self, n, rare_item):
        self.n = n
        self.rng = Rng(n)
        self.d = difficulty(n)
        self.length = level_length(n)
        self.objects = []
        self.walls = 0
        self.rare_item = rare_item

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


def enemy_beat_depth(count):
    return 4.0 + 3.0 * count


def plan_enemy_groups(level):
    n, rng = level.n, level.rng
    total = enemy_count(n)
    if n == 1:
        return [1, 1]
    largest = 2 + (n >= 15) + (n >= 40)
    groups = []
    while total > 0:
        size = min(total, rng.randint(1, largest))
        groups.append(size)
        total -= size
    return groups


def plan_hazards(level):
    n, rng = level.n, level.rng
    kinds = available(HAZARD_INTRO, n)
    plan = [rng.choice(kinds) for _ in range(hazard_count(n))]
    # A level that brings a new kind shows it first, on its own.
    for kind, first in HAZARD_INTRO.items():
        if n == first and plan:
            if kind in plan:
                plan.remove(kind)
            plan.insert(0, kind)
    return plan


def hazard_depth(level, kind):
    if kind == "ArrowWall":
        return 4.0 + arrow_count(level)
    doubled = (kind == "Trap" and level.n >= 12) or (kind == "Saw" and level.n >= 30)
    return 7.0 if doubled else 4.0


def arrow_count(level):
    return 4 + int(round(3 * level.d))


def place_wall_beat(level, z0, depth):
    rng = level.rng
    n = level.n
    max_columns = min(5, 2 + n // 15)
    max_rows = min(3, 1 + n // 20)

    def wall(x, z, columns, rows):
        level.walls += 1
        level.add({"kind": "WallBlockGroup", "name": "Wall_%d" % level.walls, "position": [r2(x), 0, r2(z)],
                   "rows": rows, "columns": columns, "blockSize": 1.0})

    if depth > 4.0:
        # A chicane: one group on each side, the lane swings between them.
        first = level.side()
        for i, z in enumerate((z0 + 1.5, z0 + depth - 1.5)):
            columns = rng.randint(2, min(4, max_columns))
            s = first if i == 0 else -first
            wall(s * (HALF - columns / 2), z, columns, rng.randint(1, max_rows))
        return
    columns = rng.randint(2, max_columns)
    rows = rng.randint(1, max_rows)
    z = z0 + depth / 2
    if columns <= 3 and rng.chance(0.4):
        x = 0.0
    else:
        x = level.side() * (HALF - columns / 2)
    wall(x, z, columns, rows)
    # Coins behind the blocks reward smashing through them.
    for i in range(2):
        level.coin(x, z + 1.75 + i * COIN_SPACING)


def place_enemy_beat(level, z0, count):
    rng = level.rng
    weapons = available(WEAPON_INTRO, level.n)
    chosen = [rng.choice(weapons) for _ in range(count)]
    for weapon, first in WEAPON_INTRO.items():
        if level.n == first and weapon not in chosen:
            chosen[0] = weapon
    # Melee fighters stand in front, archers and throwers behind them.
    chosen.sort(key=lambda w: WEAPON_RANGE[w])
    lanes = [-2.5, 0.0, 2.5]
    start_lane = rng.randint(0, 2)
    for i, weapon in enumerate(chosen):
        x = lanes[(start_lane + i) % 3] + rng.uniform(-0.4, 0.4)
        z = z0 + 3.0 + 3.0 * i
        big = weapon in ("Hammer", "Dagger") and level.n >= 30 and rng.chance(0.15 + 0.25 * level.d)
        aggressive = level.n >= 20 and z >= SUPER_AGGRESSIVE_MIN_Z and rng.chance(0.1 + 0.3 * level.d)
        level.add({"kind": "Enemy", "position": [r2(x), 0, r2(z)], "rotationY": 180, "weaponType": weapon,
                   "superAggressive": aggressive, "attackPower": 2 if big else 1,
                   "range": WEAPON_RANGE[weapon], "scale": 1.4 if big else 1.0})


def place_hazard_beat(level, z0, depth, kind):
    rng, d = level.rng, level.d
    if kind == "Trap":
        width = 3.0 if level.n >= 20 and rng.chance(0.5) else 2.0
        spots = [z0 + 2.0] if depth <= 4.0 else [z0 + 2.0, z0 + 5.0]
        s = level.side()
        for i, z in enumerate(spots):
            side = s if i == 0 else -s
            x = side * (HALF - width / 2 - rng.uniform(0.0, 1.0))
            level.add({"kind": "Trap", "position": [r2(x), 0, r2(z)], "size": [width, 2.0]})
        return
    if kind == "Hammer":
        angle = r2(30.0 + 20.0 * d)
        arm = 3.0
        reach = arm * math.sin(math.radians(angle)) + HAMMER_HEAD / 2
        x = level.side() * (HALF - reach - 0.05)
        level.add({"kind": "Hammer", "position": [r2(x), 0, r2(z0 + depth / 2)], "armLength": arm,
                   "swingAngle": angle, "period": r2(2.2 - 0.8 * d), "phase": r2(rng.unit())})
        return
    if kind == "Saw":
        radius = 0.8
        travel = r2(1.5 + 1.5 * d)
        spots = [z0 + 2.0] if depth <= 4.0 else [z0 + 2.0, z0 + 5.0]
        s = level.side()
        for i, z in enumerate(spots):
            side = s if i == 0 else -s
            x = side * (HALF - travel / 2 - radius - 0.05)
            level.add({"kind": "Saw", "position": [r2(x), 0, r2(z)], "radius": radius, "travel": travel,
                       "period": r2(2.5 - d), "phase": r2(rng.unit())})
        return
    if kind == "ArrowWall":
        arrows = arrow_count(level)
        spacing = 1.0
        s = level.side()
        wall_x = s * (HALF + BORDER_THICKNESS + ARROW_WALL_THICKNESS / 2)
        wall_z = z0 + 3.0 + arrows * spacing / 2
        button_x = rng.choice([-1.5, 0.0, 1.5])
        level.add({"kind": "ArrowWall", "position": [r2(wall_x), 0, r2(wall_z)], "rotationY": 90 if s < 0 else -90,
                   "arrows": arrows, "arrowSpacing": spacing,
                   "button": {"position": [button_x, 0, r2(z0 + 1.0)], "size": [1.2, 1.2]}})
        return
    raise ValueError(kind)


def fill_gap(level, z0, z1, specials):
    """Coins along a line through the gap; the special pick-ups stand beside it."""
    rng = level.rng
    x = rng.choice([-2.0, 0.0, 2.0])
    count = int((z1 - z0 - 0.5) // COIN_SPACING)
    start = z0 + ((z1 - z0) - (count - 1) * COIN_SPACING) / 2 if count > 0 else z0
    for i in range(count):
        level.coin(x, start + i * COIN_SPACING)
    for i, (kind, extra) in enumerate(specials):
        side_x = 2.0 if x <= 0 else -2.0
        if x == 0.0 and i % 2 == 1:
            side_x = -side_x
        level.pickup(kind, side_x + (0.5 if side_x > 0 else -0.5), (z0 + z1) / 2 + i * 1.2, **extra)


def build_track(level):
    rng, n = level.rng, level.n
    beats = [("Enemy", size) for size in plan_enemy_groups(level)]
    beats += [("Hazard", kind) for kind in plan_hazards(level)]
    walls = []
    for _ in range(wall_count(n)):
        walls.append(("Wall", 7.0 if n >= 10 and rng.chance(0.35) else 3.0))
    beats += walls
    rng.shuffle(beats)
    if n == 1:
        # Teaching order: a wall to learn the dash, then one enemy at a time.
        beats = [b for b in beats if b[0] == "Wall"] + [b for b in beats if b[0] == "Enemy"]
    else:
        # A new obstacle kind or the first hazard never hides behind the others: it comes first.
        hazards = [b for b in beats if b[0] == "Hazard"]
        if hazards and n in HAZARD_INTRO.values():
            beats.remove(hazards[0])
            beats.insert(0, hazards[0])

    def depth_of(beat):
        kind, arg = beat
        if kind == "Enemy":
            return enemy_beat_depth(arg)
        if kind == "Wall":
            return arg
        return hazard_depth(level, arg)

    depths = [depth_of(b) for b in beats]
    space = level.length - RUN_UP - FINISH_CLEAR
    spare = space - sum(depths)
    gap = spare / (len(beats) + 1)
    if gap < MIN_GAP:
        raise SystemExit("level %d: %.1f m of content does not fit in %.1f m" % (n, sum(depths), space))

    # Super-aggressive enemies need a long way from the start: keep enemy groups out of the
    # first stretch by swapping them with later beats when a group would start too early.
    gaps = []
    z = RUN_UP
    for beat, depth in zip(beats, depths):
        gaps.append((z, z + gap))
        z += gap
        kind, arg = beat
        if kind == "Enemy":
            place_enemy_beat(level, z, arg)
        elif kind == "Wall":
            place_wall_beat(level, z, depth)
        else:
            place_hazard_beat(level, z, depth, arg)
        z += depth
    gaps.append((z, level.length - FINISH_CLEAR))

    # Special pick-ups: wrenches after the first third, the key in the middle, the rare item late.
    specials = {i: [] for i in range(len(gaps))}
    last = len(gaps) - 1
    for k in range(wrench_count(n)):
        specials[min(last, 1 + (k + 1) * last // (wrench_count(n) + 1))].append(("Wrench", {}))
    if has_key(n):
        specials[max(1, last // 2)].append(("Key", {}))
    if level.rare_item:
        specials[max(1, (3 * last) // 4)].append(("RareItem", {"itemId": level.rare_item}))
    for i, (g0, g1) in enumerate(gaps):
        fill_gap(level, g0, g1, specials[i])

    # The run-up teaches picking up coins; the last stretch before the finish is a coin run.
    for i in range(int((RUN_UP - 4.0) // COIN_SPACING)):
        level.coin(0.0, 4.0 + i * COIN_SPACING)
    z = level.length - FINISH_CLEAR + 1.0
    while z <= level.length - 1.0:
        level.coin(0.0, z)
        z += COIN_SPACING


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


def build_level(n, rare_item):
    level = Level(n, rare_item)
    build_track(level)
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
    if not args.check:
        os.makedirs(out, exist_ok=True)
    for n in range(1, LEVEL_COUNT + 1):
        text = render(build_level(n, rare_item_for(n, ids)))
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
