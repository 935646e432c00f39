/*
 * Tests a level's floor plan by geometry and reports the first problem as text. Check wraps the
 * layout in a short-lived Checker, whose Run goes through floor, borders, finish line, objects,
 * lanes and end area in that order and stops at the first failure. Coverage along z is reduced to
 * intervals that FirstGap scans, while lanes come from the hazards' footprints, cut into strips
 * across the track. HazardFootprint serves both the edge test of the objects and NarrowestLane, so
 * the two agree on the space a moving part sweeps.
 */
#include "game/configs/levels/LevelLayoutChecker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

namespace {

constexpr float kTol = LevelLayoutChecker::kTolerance;

// A stretch from a to b along one axis: z where floor and borders are tested, x where a lane is
// measured.
struct Interval {
    float a, b;
};

// Half extents (x, z) of a rectangle turned by `degrees` about the vertical axis.
Vec2 TurnedHalfExtents(float hx, float hz, float degrees) {
    // The result is the bounding box of the turned rectangle, so the absolute sine and cosine make
    // a turn either way count alike. Half extents 1.5 and 0.5 become 0.5 and 1.5 at 90 degrees,
    // and about 1.41 each at 45.
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    return {c * hx + s * hz, s * hx + c * hz};
}

// The first part of [from, to] that the intervals leave uncovered, as (gapStart, gapEnd);
// nothing when they cover it all.
bool FirstGap(std::vector<Interval> parts, float from, float to, Interval& gap) {
    // The list is taken by value, so sorting leaves the caller's vector alone. The sweep relies on
    // ascending starts: once a part begins past the point reached, each later one does too.
    std::sort(parts.begin(), parts.end(), [](const Interval& x, const Interval& y) { return x.a < y.a; });
    float reached = from;
    for (const Interval& p : parts) {
        if (p.a > reached + kTol) break;
        // The maximum keeps a short part nested in a longer one from pulling the reach back.
        reached = std::max(reached, p.b);
        if (reached >= to - kTol) return false;
    }
    if (reached >= to - kTol) return false;
    // The gap ends at the next part's start, or at `to` when none follows. Parts 0 to 20 and 25 to
    // 60 over the range 0 to 60 give the gap (20, 25); an empty list gives the whole range.
    float next = to;
    for (const Interval& p : parts) {
        if (p.a > reached + kTol) {
            next = std::min(next, p.a);
            break;
        }
    }
    gap = {reached, next};
    return true;
}

std::string Num(float v) {
    // A finite number is printed with two decimals, so stripping zeros goes no further than the
    // point: 60.00 becomes 60 and 2.50 becomes 2.5. A tiny negative prints as -0.00, shrinks to -0
    // and is shown as 0.
    std::string s = fmt::format("{:.2f}", v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

bool Inside(float v, float lo, float hi) { return v >= lo - kTol && v <= hi + kTol; }

// Half the width in x of an object without a hazard footprint. A group of 3 columns of 1 m blocks
// gives 1.5 unturned and 0.5 at 90 degrees. Kinds under default count as a point; CheckObjects
// replaces the 0 of hazards with their footprint's reach.
float HalfWidthOnTrack(const LevelObject& o) {
    switch (o.kind) {
        case LevelObjectKind::WallBlockGroup:
            return TurnedHalfExtents(o.columns * o.blockSize * 0.5f, o.blockSize * 0.5f, o.rotationY).x;
        case LevelObjectKind::Enemy: return 0.4f * o.scale;
        default: return 0.0f;
    }
}

bool IsPickup(LevelObjectKind kind) {
    return kind == LevelObjectKind::Coin || kind == LevelObjectKind::Key || kind == LevelObjectKind::Wrench ||
           kind == LevelObjectKind::RareItem;
}

// Holds the state of one run over one layout. The layout and label are kept as references and the
// shop as a plain pointer, so they must outlive the object; Check meets this by using a temporary
// within one expression.
class Checker {
public:
    Checker(const LevelLayout& layout, const std::string& label, const ShopItemConfigs* shop)
        : l_(layout), label_(label), shop_(shop), half_(layout.trackWidth * 0.5f) {}

    std::string Run() {
        // Each check returns false after a failure and && skips the rest, so this order decides
        // which problem is reported when a level has several.
        CheckFloor() && CheckBorders() && CheckFinish() && CheckObjects() && CheckLanes() && CheckEnd();
        return error_;
    }

private:
    // Returns false so that a check can report and stop in one statement. A message already stored
    // is kept.
    bool Fail(const std::string& where, const std::string& problem) {
        if (error_.empty()) error_ = fmt::format("{}: {}: {}", label_, where, problem);
        return false;
    }
    static std::string Entry(std::size_t i, const LevelObject& o) {
        return fmt::format("objects entry {} ({})", i, EnumName(o.kind));
    }

    // Pads may extend past the runway box, so the floor has to reach the farther of the two ends.
    float RunwayEnd() const {
        float end = l_.end.runway.Max().z;
        for (const auto& pad : l_.end.pads) end = std::max(end, pad.box.Max().z);
        return end;
    }

    bool CheckFloor() {
        std::vector<Interval> walkable;
        for (const LevelBox& g : l_.ground) {
            // A slab counts only if its top is at y 0 and it spans the track by itself; two
            // half-width slabs side by side do not add up to one.
            const bool level = std::fabs(g.Max().y) <= kTol;
            const bool wide = g.Min().x <= -half_ + kTol && g.Max().x >= half_ - kTol;
            if (level && wide) walkable.push_back({g.Min().z, g.Max().z});
        }
        const float from = -LevelLayoutChecker::kFloorBehindStart;
        const float to = RunwayEnd();
        Interval gap{};
        if (FirstGap(walkable, from, to, gap))
            return Fail("ground", fmt::format("no floor across the track between z {} and z {} (the floor must run, "
                                              "with its top at y 0, from z {} to the end of the runway at z {})",
                                              Num(gap.a), Num(gap.b), Num(from), Num(to)));
        return true;
    }

    bool CheckBorders() {
        for (int side : {-1, 1}) {
            std::vector<Interval> covered;
            for (const LevelBox& b : l_.borders) {
                // The left side is mirrored, so one test serves both: on a track 8 m wide, a left
                // border from x -4.5 to -4 gives an inner face of 4, just like its twin on the
                // right. Boxes of the opposite side come out negative and drop out.
                const float inner = side < 0 ? -b.Max().x : b.Min().x;
                // A border must also start at the floor or below it and rise to at least 0.5 m.
                if (inner >= half_ - kTol && b.Max().y >= 0.5f && b.Min().y <= kTol)
                    covered.push_back({b.Min().z, b.Max().z});
            }
            Interval gap{};
            if (FirstGap(covered, 0.0f, l_.length, gap))
                return Fail("borders", fmt::format("the {} side of the track is open between z {} and z {}",
                                                   side < 0 ? "left" : "right", Num(gap.a), Num(gap.b)));
        }
        return true;
    }

    bool CheckFinish() {
        const LevelBox& f = l_.end.finishTrigger;
        if (std::fabs(f.position.z - l_.length) > 0.5f + kTol || f.Min().x > -half_ + kTol ||
            f.Max().x < half_ - kTol || f.Min().y > 0.5f || f.size.y < 1.0f)
            return Fail("end.finishTrigger",
                        fmt::format("must stand on the finish line at z {}, across the whole track and at least "
                                    "1 m high",
                                    Num(l_.length)));
        return true;
    }

    bool CheckObjects() {
        const Interval track{0.0f, l_.length};
        // -1 means no key so far, since 0 is a valid entry index.
        int keyEntry = -1;
        std::map<std::string, std::size_t> wallNames;
        for (std::size_t i = 0; i < l_.objects.size(); ++i) {
            const LevelObject& o = l_.objects[i];
            const std::string where = Entry(i, o);
            const float z = o.position.z;
            // Arrow walls stand beside the track, so the edge, height and start rules below would
            // not fit them; CheckArrowWall has its own.
            if (o.kind == LevelObjectKind::ArrowWall) {
                if (!CheckArrowWall(where, o)) return false;
                continue;
            }
            if (!Inside(z, track.a, track.b))
                return Fail(where, fmt::format("z {} is off the track (0 to {})", Num(z), Num(l_.length)));
            float halfWidth = HalfWidthOnTrack(o);
            LevelFootprint fp;
            // For a hazard the whole sweep must stay on the track, so the larger reach from its
            // position to either side of the footprint replaces the half width.
            if (LevelLayoutChecker::HazardFootprint(o, fp))
                halfWidth = std::max(o.position.x - fp.x0, fp.x1 - o.position.x);
            if (std::fabs(o.position.x) + halfWidth > half_ + kTol)
                return Fail(where, fmt::format("reaches beyond the track's edge at x {}", Num(half_)));
            if (IsPickup(o.kind)) {
                if (!Inside(o.position.y, LevelLayoutChecker::kMinPickupHeight, LevelLayoutChecker::kMaxPickupHeight))
                    return Fail(where, fmt::format("floats at y {}; pick-ups float between {} and {} m so that "
                                                   "the character reaches them",
                                                   Num(o.position.y), Num(LevelLayoutChecker::kMinPickupHeight),
                                                   Num(LevelLayoutChecker::kMaxPickupHeight)));
            } else if (std::fabs(o.position.y) > kTol) {
                return Fail(where, fmt::format("stands at y {}; it must stand on the floor (y 0)", Num(o.position.y)));
            }
            const bool harmful = o.kind == LevelObjectKind::Enemy || o.kind == LevelObjectKind::Trap ||
                                 o.kind == LevelObjectKind::Hammer || o.kind == LevelObjectKind::Saw;
            if (harmful && z < LevelLayoutChecker::kSafeStartLength)
                return Fail(where, fmt::format("stands at z {}, within the first {} m where the character starts",
                                               Num(z), Num(LevelLayoutChecker::kSafeStartLength)));
            if (o.kind == LevelObjectKind::Enemy && o.superAggressive && z < LevelLayoutChecker::kSuperAggressiveMinZ)
                return Fail(where, fmt::format("a super-aggressive enemy chases from the start and must stand at "
                                               "least {} m down the track (it is at z {})",
                                               Num(LevelLayoutChecker::kSuperAggressiveMinZ), Num(z)));
            if (o.kind == LevelObjectKind::Key) {
                if (keyEntry >= 0)
                    return Fail(where, fmt::format("a level holds at most one key (entry {} is one)", keyEntry));
                keyEntry = static_cast<int>(i);
            }
            // Without a shop list the item id goes unchecked.
            if (o.kind == LevelObjectKind::RareItem && shop_ != nullptr) {
                const ShopItemConfig* item = shop_->Find(o.itemId);
                if (item == nullptr) return Fail(where, fmt::format("itemId {} is not a shop item", o.itemId));
                if (item->type != ShopItemType::Rare)
                    return Fail(where, fmt::format("itemId {} is a {} item; levels hold Rare items only", o.itemId,
                                                   EnumName(item->type)));
            }
            if (o.kind == LevelObjectKind::WallBlockGroup) {
                // On a duplicate name emplace keeps the existing record, so the message can point
                // to the earlier entry.
                if (auto [it, fresh] = wallNames.emplace(o.name, i); !fresh)
                    return Fail(where, fmt::format("the name {} is taken by entry {}; wall groups are counted by name",
                                                   o.name, it->second));
            }
        }
        return true;
    }

    bool CheckArrowWall(const std::string& where, const LevelObject& o) {
        const float side = o.position.x < 0.0f ? -1.0f : 1.0f;
        if (std::fabs(o.position.x) < half_ - kTol)
            return Fail(where, fmt::format("stands on the track at x {}; an arrow wall stands beside it (|x| of at "
                                           "least {})",
                                           Num(o.position.x), Num(half_)));
        // A wall on the right (positive x) needs rotationY -90, one on the left 90. Angles are
        // compared as written, without wrapping, so 270 does not pass for -90.
        const float facing = -90.0f * side;
        if (std::fabs(o.rotationY - facing) > 0.5f)
            return Fail(where, fmt::format("must face the track (rotationY {})", Num(facing)));
        // Half the length of the arrow row. Four arrows 1 m apart give 2, so a wall at z 12 covers
        // 10 to 14 and passes, while one at z 11 starts at 9 and fails the start rule below.
        const float span = o.arrows * o.arrowSpacing * 0.5f;
        if (!Inside(o.position.z - span, 0.0f, l_.length) || !Inside(o.position.z + span, 0.0f, l_.length))
            return Fail(where, fmt::format("its arrows reach beyond the track (z 0 to {})", Num(l_.length)));
        if (o.position.z - span < LevelLayoutChecker::kSafeStartLength)
            return Fail(where, fmt::format("shoots within the first {} m where the character starts",
                                           Num(LevelLayoutChecker::kSafeStartLength)));
        const Vec3& b = o.buttonPosition;
        if (std::fabs(b.x) + o.size.x * 0.5f > half_ + kTol || !Inside(b.z, 0.0f, l_.length) || std::fabs(b.y) > kTol)
            return Fail(where, "its button must lie on the track's floor");
        return true;
    }

    bool CheckLanes() {
        float z = 0.0f;
        // Only traps, hammers and saws narrow this figure, because HazardFootprint returns false
        // for other kinds.
        const float lane = LevelLayoutChecker::NarrowestLane(l_, &z);
        if (lane < LevelLayoutChecker::kMinLaneWidth)
            return Fail("objects", fmt::format("the hazards at z {} leave no lane {} m wide (the widest is {} m)",
                                               Num(z), Num(LevelLayoutChecker::kMinLaneWidth), Num(lane)));
        return true;
    }

    bool CheckEnd() {
        const LevelEndLayout& e = l_.end;
        const float f = l_.length;
        const LevelBox& arena = e.arena;
        auto onTrackFloor = [&](const LevelSpot& s) {
            return std::fabs(s.position.x) <= half_ && std::fabs(s.position.y) <= kTol;
        };
        auto inArena = [&](const LevelSpot& s) {
            return Inside(s.position.x, arena.Min().x, arena.Max().x) &&
                   Inside(s.position.z, arena.Min().z, arena.Max().z) && std::fabs(s.position.y) <= kTol;
        };
        // From here the parts must follow one another in z: finish line, loading spot, robot,
        // arena, with the boss beyond the fighting spot. The negated form !(a > b) also rejects
        // NaN, which a plain a <= b would let through.
        if (!(e.loadingSpot.position.z > f) || !onTrackFloor(e.loadingSpot))
            return Fail("end.loadingSpot", fmt::format("must lie on the floor beyond the finish line (z {})", Num(f)));
        if (!(e.robotSpot.position.z > e.loadingSpot.position.z) || !onTrackFloor(e.robotSpot))
            return Fail("end.robotSpot", "must stand on the floor beyond the loading spot");
        if (!(arena.Min().z > e.robotSpot.position.z))
            return Fail("end.finalArena", "must begin beyond the player's robot");
        if (!inArena(e.fightingSpot)) return Fail("end.finalArena.fightingSpot", "must lie inside the arena");
        if (!inArena(e.bossSpot) || !(e.bossSpot.position.z > e.fightingSpot.position.z))
            return Fail("end.bossSpot", "must stand inside the arena, beyond the fighting spot");
        for (const auto& [name, door] : {std::pair{"leftDoor", &e.leftDoor}, std::pair{"rightDoor", &e.rightDoor}}) {
            // The door's centre may be up to 0.5 m off the near wall in z, but its sides must stay
            // within the arena's width.
            if (std::fabs(door->position.z - arena.Min().z) > 0.5f || door->Min().x < arena.Min().x - kTol ||
                door->Max().x > arena.Max().x + kTol)
                return Fail(fmt::format("end.finalArena.{}", name), "must stand in the arena's near wall");
        }
        if (!(e.leftDoor.position.x < e.rightDoor.position.x))
            return Fail("end.finalArena.leftDoor", "must stand left of the right door");
        if (std::fabs(e.farDoor.position.z - arena.Max().z) > 0.5f)
            return Fail("end.farDoor", "must stand in the arena's far wall");
        // This must come before the fall zone test, which calls front() and back() on the pads.
        if (e.pads.empty()) return Fail("end.runway.pads", "needs at least one multiplier pad");
        // Carries the end of the last part along the runway. Each pad must begin there or later,
        // so pads that overlap by more than the tolerance or are out of order fail; spaces between
        // them are allowed.
        float previousEnd = e.farDoor.Max().z;
        for (std::size_t i = 0; i < e.pads.size(); ++i) {
            const MultiplierPadLayout& pad = e.pads[i];
            const std::string where = fmt::format("end.runway.pads[{}]", i);
            if (pad.box.Min().z < previousEnd - kTol)
                return Fail(where, "pads lie beyond the far door, one after the other in the order of z");
            previousEnd = pad.box.Max().z;
            // The expected value depends on the index alone: the third pad, index 2, must be 1.2.
            // The small margin absorbs float rounding.
            if (std::fabs(pad.value - LevelLayoutChecker::PadValue(i)) > 0.001f)
                return Fail(where, fmt::format("value must be {} (pads count up by 0.1 from 1.0 in the order of z)",
                                               Num(LevelLayoutChecker::PadValue(i))));
        }
        const LevelBox& fall = e.bodyFallZone;
        // Only z is compared, and partial overlap is enough: the zone fails if it ends before the
        // first pad or starts after the last.
        if (fall.Max().z <= e.pads.front().box.Min().z || fall.Min().z >= e.pads.back().box.Max().z)
            return Fail("end.bodyFallZone", "must lie over the multiplier pads");
        return true;
    }

    const LevelLayout& l_;
    const std::string& label_;
    const ShopItemConfigs* shop_;
    float half_;
    // Empty until the first failure, so an empty result of Run means the level passed.
    std::string error_;
};

}  // namespace

std::string LevelLayoutChecker::Check(const LevelLayout& layout, const std::string& label,
                                      const ShopItemConfigs* shopItems) {
    return Checker(layout, label, shopItems).Run();
}

// Leaves `out` untouched when it returns false, so callers must test the result before reading it.
bool LevelLayoutChecker::HazardFootprint(const LevelObject& o, LevelFootprint& out) {
    Vec2 half;
    switch (o.kind) {
        case LevelObjectKind::Trap: half = TurnedHalfExtents(o.size.x * 0.5f, o.size.y * 0.5f, o.rotationY); break;
        case LevelObjectKind::Hammer: {
            // The head's sideways reach at full swing plus half the head. An arm of 3 m swinging
            // 30 degrees gives 3 * 0.5 + 0.5 = 2 m to each side.
            const float reach = o.armLength * std::sin(o.swingAngle * 3.14159265f / 180.0f) + kHammerHead * 0.5f;
            half = TurnedHalfExtents(reach, kHammerHead * 0.5f, o.rotationY);
            break;
        }
        case LevelObjectKind::Saw:
            // The blade's centre moves half the travel each way and the blade adds its radius:
            // travel 1.5 and radius 0.8 reach 1.55 m.
            half = TurnedHalfExtents(o.travel * 0.5f + o.radius, kSawThickness * 0.5f, o.rotationY);
            break;
        default: return false;
    }
    // The y of `half` holds the extent along z.
    out = {o.position.x - half.x, o.position.x + half.x, o.position.z - half.y, o.position.z + half.y};
    return true;
}

// Cuts the track at each z where a footprint starts or ends. Between two neighbouring cuts the
// same hazards block the way, so one sample stands for the whole strip, and the smallest of the
// strips' widest lanes is the answer.
float LevelLayoutChecker::NarrowestLane(const LevelLayout& layout, float* atZ) {
    const float half = layout.trackWidth * 0.5f;
    std::vector<LevelFootprint> prints;
    std::vector<float> cuts;
    for (const LevelObject& o : layout.objects) {
        LevelFootprint fp;
        if (!HazardFootprint(o, fp)) continue;
        prints.push_back(fp);
        cuts.push_back(fp.z0);
        cuts.push_back(fp.z1);
    }
    std::sort(cuts.begin(), cuts.end());
    float narrowest = layout.trackWidth;
    float where = 0.0f;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        // Equal or nearly equal cuts, as from hazards in one row, enclose no real strip.
        if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
        // The midpoint lies clear of both cuts, so the strict comparisons below leave no doubt
        // about which hazards cover the strip.
        const float z = (cuts[i] + cuts[i + 1]) * 0.5f;
        std::vector<Interval> blocked;
        for (const LevelFootprint& fp : prints) {
            if (fp.z0 < z && z < fp.z1) blocked.push_back({fp.x0, fp.x1});
        }
        std::sort(blocked.begin(), blocked.end(), [](const Interval& a, const Interval& b) { return a.a < b.a; });
        float widest = 0.0f;
        // Sweeps from the left edge to the right. On an 8 m track, hazards over x -3 to -1 and 1
        // to 2 leave lanes of 1, 2 and 2 m, so the widest is 2.
        float reached = -half;
        for (const Interval& b : blocked) {
            widest = std::max(widest, std::min(b.a, half) - reached);
            reached = std::max(reached, b.b);
        }
        // The lane between the last hazard and the right edge. In a strip without hazards this is
        // the full track width, so the strip cannot lower the result.
        widest = std::max(widest, half - reached);
        // The strict comparison keeps the place nearest the start when several are equally tight.
        if (widest < narrowest) {
            narrowest = widest;
            where = z;
        }
    }
    if (atZ != nullptr) *atZ = where;
    return std::max(narrowest, 0.0f);
}

}  // namespace kestrel
