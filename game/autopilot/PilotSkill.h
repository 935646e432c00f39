#pragma once

#include <optional>
#include <string_view>

namespace kestrel {

// How well the autopilot plays: the same decisions, made with a shorter or longer view of the
// road, slower or quicker hands, and more or less care for what lies off its line. The expert is
// the strongest player the pilot can be; the novice is a first-time player who sees a hazard only
// when it is on top of it.
struct PilotSkill {
    enum class Level { Novice, Casual, Expert };
    Level level = Level::Expert;

    // How far ahead (metres) the lane must be clear, and the shorter stretch tried when that fails.
    float laneAhead = 3.0f;
    float laneNear = 1.2f;
    // Steering: lateral deflection per metre off the lane.
    float steerGain = 3.0f;
    // The steering is decided anew every this many frames (the hand's reaction time); in between
    // the finger stays where it was.
    int reactionFrames = 1;
    // Pick-ups worth turning for: how far ahead, and how far aside per metre ahead.
    float pickupAhead = 8.0f;
    float pickupSlope = 1.0f;
    // Keys, wrenches and rare items are worth a detour: the cost taken off their distance.
    float valuablePull = 12.0f;
    // Dashes at an enemy within this distance; one farther than 2.5 m only when it stands at
    // least this many metres ahead for each metre aside.
    float enemyDashDistance = 5.0f;
    float enemyAheadPerSide = 0.6f;
    // Whether it dashes to dodge what is about to hit it (a close enemy, a projectile), and
    // through a hazard it cannot walk round (the dash makes the figure untouchable).
    bool dodgesThreats = true;
    bool dashesThroughHazards = true;
    // Frames the finger must have moved the figure before it lifts for a dash.
    int minHoldFrames = 1;
    // Boss fight: frames between the robot standing ready and the tap.
    int fightTapDelayFrames = 0;

    static PilotSkill Novice();
    static PilotSkill Casual();
    static PilotSkill Expert();

    // "novice", "casual" or "expert"; nothing for another name.
    static std::optional<PilotSkill> Named(std::string_view name);
    std::string_view name() const;
};

}  // namespace kestrel
