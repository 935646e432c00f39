#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/autopilot/PilotSkill.h"

namespace kestrel {

class CharacterBehaviour;
class Collider;
class EnemyBehaviour;
class GameBehaviour;
class GameObject;
class ObstacleBehaviour;
class ShurikenBehaviour;
class Transform;
class WallArrowsButtonBehaviour;

// What the finger on the joystick should do this frame: hold it deflected, or lift it (which
// dashes when the figure moved since its last dash).
struct PilotInput {
    enum class Kind { Hold, Release };
    Kind kind = Kind::Hold;
    Vec2 direction{0.0f};
};

// The decisions of a player running a classic level, one per frame: it keeps to a lane free of
// traps, saws, hammers and arrow buttons, steers to the pick-ups within reach (keys, wrenches and
// rare items first), and dashes at the enemies and wall blocks in its way, at whatever is about
// to hit it and through a hazard it cannot walk round. It reads the level once when the level
// starts and then only the figures and projectiles that move. Its skill sets how far it looks,
// how quickly it reacts and what it cares for.
class LevelPilot {
public:
    explicit LevelPilot(const PilotSkill& skill = PilotSkill::Expert());
    const PilotSkill& skill() const { return _skill; }

    // Reads the level's objects; called again for every new level.
    void Survey(const GameBehaviour& game);
    bool surveyed() const { return _surveyed; }
    void Reset();

    PilotInput Decide(const CharacterBehaviour& character);

    // Dashes started so far in this level (for the report).
    int dashes() const { return _dashes; }

    // A region of the floor to keep the body out of (x and z extents, world space).
    struct Zone {
        float minX, maxX, minZ, maxZ;
    };
    // True when a body centred on `x` stays clear of every zone between `fromZ` and `toZ`.
    static bool LaneIsClear(const std::vector<Zone>& zones, float x, float fromZ, float toZ);
    // The clear x nearest to `wanted` for that stretch (preferring positions near `current`);
    // false when none is clear.
    static bool NearestClearLane(const std::vector<Zone>& zones, float wanted, float current, float fromZ, float toZ,
                                 float& out);

private:
    struct Pickup {
        Ref<GameObject> object;
        bool key = false;
        bool valuable = false;  // worth a detour: a key, a wrench, a rare item
    };
    struct Projectile {
        Ref<ShurikenBehaviour> projectile;
        Vec3 lastPosition{0.0f};
        bool seen = false;
    };

    void CollectZones();
    void RefreshProjectiles();
    bool PickupAvailable(const Pickup& pickup) const;
    // The target x of the steering, from the pick-ups ahead.
    float PickTargetX(const Vec3& at) const;
    EnemyBehaviour* EnemyToDash(const Vec3& at) const;
    bool ThreatClose(const Vec3& at) const;
    bool BlockAhead(const Vec3& at, float x) const;
    PilotInput DashTowards(const CharacterBehaviour& character, const Vec2& direction);
    // One look at the road: the course, and whether to dash and where.
    PilotInput Look(const CharacterBehaviour& character, const Vec3& at, bool stuck);

    PilotSkill _skill;
    bool _surveyed = false;
    float _finishZ = 0.0f;
    std::vector<Ref<EnemyBehaviour>> _enemies;
    std::vector<Pickup> _pickups;
    std::vector<Ref<ObstacleBehaviour>> _blocks;
    std::vector<Zone> _staticZones;
    std::vector<Ref<WallArrowsButtonBehaviour>> _arrowWalls;
    std::vector<Zone> _zones;  // this frame's: the static ones and the flying arrows
    std::vector<Projectile> _projectiles;
    int _frame = 0;

    // The dash under way: the direction it was aimed in and whether the figure has moved that
    // way since the last one, so that lifting the finger starts it.
    Vec2 _lastHeld{0.0f};
    int _heldFrames = 0;
    int _dashes = 0;
    // Progress watch: the furthest z and when it was reached, to shake loose when stuck.
    float _bestZ = -1e9f;
    int _bestFrame = 0;
    float _sidestep = 0.0f;
    // The course last decided on, held until the next look.
    Vec2 _steer{0.0f, 1.0f};
    bool _mustDashThrough = false;
};

}  // namespace kestrel
