#include "game/autopilot/PilotSkill.h"

namespace kestrel {

PilotSkill PilotSkill::Expert() {
    // Quick, but human: a look every few frames and a short move before each dash.
    PilotSkill skill;
    skill.reactionFrames = 4;
    skill.minHoldFrames = 3;
    return skill;
}

PilotSkill PilotSkill::Casual() {
    PilotSkill skill;
    skill.level = Level::Casual;
    skill.laneAhead = 1.8f;
    skill.laneNear = 0.9f;
    skill.steerGain = 2.0f;
    skill.reactionFrames = 8;
    skill.pickupAhead = 6.0f;
    skill.pickupSlope = 0.5f;
    skill.valuablePull = 4.0f;
    skill.enemyDashDistance = 4.0f;
    skill.enemyAheadPerSide = 1.0f;
    skill.dodgesThreats = true;
    skill.dashesThroughHazards = true;
    skill.minHoldFrames = 6;
    skill.fightTapDelayFrames = 10;
    return skill;
}

PilotSkill PilotSkill::Novice() {
    PilotSkill skill;
    skill.level = Level::Novice;
    // Sees a hazard only when it is nearly underfoot, and turns slowly and late.
    skill.laneAhead = 0.9f;
    skill.laneNear = 0.5f;
    skill.steerGain = 1.2f;
    skill.reactionFrames = 20;
    // Takes only what lies on its line.
    skill.pickupAhead = 4.0f;
    skill.pickupSlope = 0.12f;
    skill.valuablePull = 0.0f;
    // Dashes at what is straight ahead, never to dodge.
    skill.enemyDashDistance = 3.5f;
    skill.enemyAheadPerSide = 2.5f;
    skill.dodgesThreats = false;
    skill.dashesThroughHazards = false;
    skill.minHoldFrames = 24;
    skill.fightTapDelayFrames = 24;
    return skill;
}

std::optional<PilotSkill> PilotSkill::Named(std::string_view name) {
    if (name == "novice") return Novice();
    if (name == "casual") return Casual();
    if (name == "expert") return Expert();
    return std::nullopt;
}

std::string_view PilotSkill::name() const {
    switch (level) {
        case Level::Novice: return "novice";
        case Level::Casual: return "casual";
        case Level::Expert: return "expert";
    }
    return "expert";
}

}  // namespace kestrel
