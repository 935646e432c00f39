#pragma once

#include <string>

#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

struct ShopItemConfigs;

// The part of a level's floor plan that an object covers, in x and z.
struct LevelFootprint {
    float x0 = 0.0f, x1 = 0.0f, z0 = 0.0f, z1 = 0.0f;
};

// Checks that a level can be played from the start line to the end of the runway: a floor
// all the way, borders along the track, a finish line across it, every object on the track
// (arrow walls beside it), nothing harmful at the start, at most one key, and beside every
// trap, hammer and saw a free lane the character fits through. Wall blocks and enemies do not
// close a lane: a dash knocks blocks away and kills enemies.
class LevelLayoutChecker {
public:
    // The lane the character needs past a hazard (its capsule is 0.8 m wide).
    static constexpr float kMinLaneWidth = 1.2f;
    // Nothing that hurts stands this close to the start line.
    static constexpr float kSafeStartLength = 10.0f;
    // Super-aggressive enemies chase from the start; they stand at least this far down the track.
    static constexpr float kSuperAggressiveMinZ = 40.0f;
    // Pick-ups float within the character's reach.
    static constexpr float kMinPickupHeight = 0.2f;
    static constexpr float kMaxPickupHeight = 2.5f;
    // The floor reaches back behind the start line, where the character lines up.
    static constexpr float kFloorBehindStart = 1.0f;
    // Sizes the footprints assume for the moving parts.
    static constexpr float kHammerHead = 1.0f;
    static constexpr float kSawThickness = 0.4f;
    // Gaps, heights and alignments smaller than this are taken as exact.
    static constexpr float kTolerance = 0.05f;

    // Empty when the level passes; else the first problem, as "<label>: <where>: <problem>".
    // With `shopItems`, a rare item must be one of its Rare items.
    static std::string Check(const LevelLayout& layout, const std::string& label,
                             const ShopItemConfigs* shopItems = nullptr);

    // What a trap, hammer or saw covers over its whole movement; false for other kinds.
    static bool HazardFootprint(const LevelObject& object, LevelFootprint& out);
    // The widest free lane left by the hazards at the tightest place of the track (the track
    // width where there is no hazard), and that place's z.
    static float NarrowestLane(const LevelLayout& layout, float* atZ = nullptr);
    // The multiplier of pad i: 1.0, 1.1, 1.2, ...
    static float PadValue(std::size_t index) { return 1.0f + 0.1f * static_cast<float>(index); }
};

}  // namespace kestrel
