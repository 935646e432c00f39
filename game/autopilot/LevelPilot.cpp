/*
 * Steers the character through a level by turning what surrounds it into one joystick input per
 * frame. Survey comes first: it gathers the level's enemies, pick-ups, blocks and fixed danger
 * zones. After that each Decide rebuilds the current zones, refreshes the projectiles and either
 * looks afresh through Look or keeps its last course. A dash is a release of the finger, so
 * DashTowards depends on the hold count and direction that Decide records after each input. The
 * skill sets the distances, the reaction time and which dangers are answered.
 */
#include "game/autopilot/LevelPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"

namespace kestrel {
namespace {

// The body's half width on the floor (the controller's radius) with a little room.
constexpr float kBodyClearance = 0.5f;
// Where the body may stand between the borders.
constexpr float kTrackHalf = 3.55f;
// From -3.55 to 3.55 this step gives 143 candidate lanes, each tested against the zones, so a
// finer step costs time in proportion.
constexpr float kLaneStep = 0.05f;
// A zone this little way behind still counts, so the body does not swing into something it is just
// passing.
constexpr float kLaneBehind = 0.5f;
// A collected pick-up flies up before it goes.
constexpr float kPickupGoneHeight = 2.6f;
// Dashes: at anything closer than the threat distance whatever its side; at a block this far
// ahead in the lane.
constexpr float kThreatMargin = 0.7f;
constexpr float kProjectileThreat = 2.6f;
constexpr float kBlockAhead = 2.4f;
constexpr float kBlockHalf = 1.0f;
// A block whose position is higher than this is passed underneath and needs no dash.
constexpr float kFlyingBlockHeight = 3.5f;
constexpr int kProjectileScanFrames = 5;
// No progress for this many frames means something holds the figure: dash and step aside.
constexpr int kStuckFrames = 90;
// Smaller gains do not count as progress, so jitter against an obstacle cannot keep putting off
// the stuck check.
constexpr float kStuckProgress = 0.3f;
constexpr float kSidestep = 1.5f;
constexpr float kHammerHead = 1.0f;
constexpr float kSawHalfThickness = 0.2f;
constexpr float kArrowHalfLength = 1.5f;
constexpr float kArrowHalfWidth = 0.3f;

Vec2 Flat(const Vec3& v) { return Vec2(v.x, v.z); }

// A vector of almost no length becomes straight ahead, so callers get a usable direction without a
// division by zero.
Vec2 Unit(const Vec2& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec2(0.0f, 1.0f);
}

// The zone swept by a segment from a to b (world xz) widened by `across` and `along`.
LevelPilot::Zone SweptZone(const Vec3& a, const Vec3& b, float padX, float padZ) {
    // Taking the minimum and maximum lets the ends come in either order, which matters for an
    // obstacle turned so that its right axis points to negative x.
    return LevelPilot::Zone{std::min(a.x, b.x) - padX, std::max(a.x, b.x) + padX, std::min(a.z, b.z) - padZ,
                            std::max(a.z, b.z) + padZ};
}

LevelPilot::Zone BoundsZone(const Collider& collider) {
    const physics::Aabb box = collider.bounds();
    return LevelPilot::Zone{box.min.x, box.max.x, box.min.z, box.max.z};
}

}  // namespace

LevelPilot::LevelPilot(const PilotSkill& skill) : _skill(skill) {}

// Everything learnt about the level is dropped, and only the skill is carried over.
void LevelPilot::Reset() { *this = LevelPilot(_skill); }

// Has to run again for each level, since it keeps references into that level's content. Without
// content it stops before marking the level as surveyed.
void LevelPilot::Survey(const GameBehaviour& game) {
    Reset();
    GameObject* content = game.levelContent();
    if (content == nullptr) return;
    _finishZ = game.finishLinePosition().z;

    std::vector<EnemyBehaviour*> enemies;
    content->GetComponentsInChildren(enemies);
    for (EnemyBehaviour* enemy : enemies) _enemies.emplace_back(enemy);

    std::vector<CoinBehaviour*> coins;
    content->GetComponentsInChildren(coins);
    // Coins carry neither flag and keys carry both. The key flag makes PickupAvailable ask the key
    // itself whether it was taken; the valuable flag lowers the cost in PickTargetX.
    for (CoinBehaviour* coin : coins) _pickups.push_back(Pickup{Ref<GameObject>(coin->gameObject()), false, false});
    std::vector<KeyBehaviour*> keys;
    content->GetComponentsInChildren(keys);
    for (KeyBehaviour* key : keys) _pickups.push_back(Pickup{Ref<GameObject>(key->gameObject()), true, true});
    std::vector<WrenchBehaviour*> wrenches;
    content->GetComponentsInChildren(wrenches);
    for (WrenchBehaviour* wrench : wrenches)
        _pickups.push_back(Pickup{Ref<GameObject>(wrench->gameObject()), false, true});
    std::vector<CollectibleItemBehaviour*> items;
    content->GetComponentsInChildren(items);
    for (CollectibleItemBehaviour* item : items)
        _pickups.push_back(Pickup{Ref<GameObject>(item->gameObject()), false, true});

    std::vector<ObstacleBehaviour*> blocks;
    content->GetComponentsInChildren(blocks);
    for (ObstacleBehaviour* block : blocks) _blocks.emplace_back(block);

    std::vector<TrapBehaviour*> traps;
    content->GetComponentsInChildren(traps);
    for (TrapBehaviour* trap : traps) {
        // The box is read once, here, and not followed afterwards; a trap without a collider adds
        // no zone.
        if (const Collider* collider = trap->GetComponent<Collider>()) _staticZones.push_back(BoundsZone(*collider));
    }
    // Saws and hammers count by the whole space their blade or head sweeps.
    std::vector<ObstacleSawBehaviour*> saws;
    content->GetComponentsInChildren(saws);
    for (ObstacleSawBehaviour* saw : saws) {
        const Transform* t = saw->transform();
        // The travel is centred on the saw and runs along its own right axis. With a travel of 4,
        // a radius of 0.5 and the axis along x, a saw at x 0 blocks from -2.5 to 2.5.
        const Vec3 half = t->right() * (saw->travel * 0.5f);
        _staticZones.push_back(SweptZone(t->position() - half, t->position() + half, saw->radius, kSawHalfThickness));
    }
    std::vector<ObstacleHammerBehaviour*> hammers;
    content->GetComponentsInChildren(hammers);
    for (ObstacleHammerBehaviour* hammer : hammers) {
        const Transform* t = hammer->transform();
        float arm = 3.0f;
        if (GameObject* pivot = hammer->pivot.Get()) arm = pivot->transform()->localPosition().y - kHammerHead * 0.5f;
        // The sideways reach of the swing is the arm times the sine of its angle. An arm of 3 at
        // 30 degrees reaches 1.5, and half a head more makes 2.0 to each side.
        const float reach = arm * std::sin(std::fabs(hammer->swingAngle) * Mathf::Deg2Rad);
        const Vec3 half = t->right() * reach;
        _staticZones.push_back(
            SweptZone(t->position() - half, t->position() + half, kHammerHead * 0.5f, kHammerHead * 0.5f));
    }
    // An arrow wall fires when its floor button is stepped on: keep off the button.
    std::vector<WallArrowsButtonBehaviour*> walls;
    content->GetComponentsInChildren(walls);
    for (WallArrowsButtonBehaviour* wall : walls) {
        // The wall is kept as well as its button's zone, because CollectZones follows its arrows
        // once it has been set off.
        _arrowWalls.emplace_back(wall);
        if (const Collider* collider = wall->GetComponent<Collider>()) _staticZones.push_back(BoundsZone(*collider));
    }
    _surveyed = true;
}

// A zone matters only if it overlaps the stretch from fromZ to toZ. It is then widened by the
// body's clearance: a zone from -1 to 1 blocks every x between -1.5 and 1.5, while the two edges
// themselves are clear.
bool LevelPilot::LaneIsClear(const std::vector<Zone>& zones, float x, float fromZ, float toZ) {
    for (const Zone& zone : zones) {
        if (zone.maxZ < fromZ || zone.minZ > toZ) continue;
        if (x > zone.minX - kBodyClearance && x < zone.maxX + kBodyClearance) return false;
    }
    return true;
}

// Tries each lane across the track and keeps the cheapest clear one, in `out`, which is left
// untouched when there is none. The distance from the current x counts at 0.3, so of two lanes
// equally far from the wanted one the nearer to the body wins: with 1 wanted and the body at 0,
// lane 0.5 costs 0.65 and lane 1.5 costs 0.95.
bool LevelPilot::NearestClearLane(const std::vector<Zone>& zones, float wanted, float current, float fromZ, float toZ,
                                  float& out) {
    bool found = false;
    float bestCost = 0.0f;
    // The small allowance keeps the rightmost lane in the scan despite the rounding that repeated
    // addition builds up.
    for (float x = -kTrackHalf; x <= kTrackHalf + 1e-4f; x += kLaneStep) {
        if (!LaneIsClear(zones, x, fromZ, toZ)) continue;
        const float cost = std::fabs(x - wanted) + 0.3f * std::fabs(x - current);
        if (!found || cost < bestCost) {
            found = true;
            bestCost = cost;
            out = x;
        }
    }
    return found;
}

void LevelPilot::CollectZones() {
    // The list starts again from the fixed zones each time, since arrows move and last frame's
    // places would otherwise pile up.
    _zones = _staticZones;
    // Arrows in flight (or about to leave the wall) sweep across the track.
    for (const Ref<WallArrowsButtonBehaviour>& ref : _arrowWalls) {
        const WallArrowsButtonBehaviour* wall = ref.Get();
        // Until a wall has been set off its arrows are no danger; its button is already among the
        // fixed zones.
        if (wall == nullptr || !wall->alreadyUsed()) continue;
        for (const Ref<GameObject>& arrowRef : wall->arrows) {
            const GameObject* arrow = arrowRef.Get();
            if (arrow == nullptr || !arrow->activeInHierarchy()) continue;
            const Vec3 at = arrow->transform()->position();
            // An arrow at x 2 and z 10 blocks x from 0.5 to 3.5 and z from 9.7 to 10.3.
            _zones.push_back(
                Zone{at.x - kArrowHalfLength, at.x + kArrowHalfLength, at.z - kArrowHalfWidth, at.z + kArrowHalfWidth});
        }
    }
}

void LevelPilot::RefreshProjectiles() {
    // A projectile that has struck or flown its course waits inactive for its next throw.
    std::erase_if(_projectiles, [](const Projectile& p) {
        const ShurikenBehaviour* projectile = p.projectile.Get();
        return projectile == nullptr || !projectile->gameObject()->activeInHierarchy();
    });
    // Searching the whole scene is kept to every fifth frame, while the clearing out above runs on
    // each one. A new projectile can therefore go unnoticed for up to four frames.
    if (_frame % kProjectileScanFrames != 0) return;
    for (ShurikenBehaviour* found : FindObjectsOfType<ShurikenBehaviour>()) {
        const bool known = std::any_of(_projectiles.begin(), _projectiles.end(),
                                       [found](const Projectile& p) { return p.projectile.Get() == found; });
        // It starts as not seen, because its last position is only a placeholder. ThreatClose
        // passes it over until Decide has recorded a real one.
        if (!known) _projectiles.push_back(Projectile{Ref<ShurikenBehaviour>(found), Vec3(0.0f), false});
    }
}

bool LevelPilot::PickupAvailable(const Pickup& pickup) const {
    const GameObject* object = pickup.object.Get();
    if (object == nullptr || !object->activeInHierarchy()) return false;
    if (object->transform()->position().y > kPickupGoneHeight) return false;
    if (pickup.key) {
        if (const KeyBehaviour* key = object->GetComponent<KeyBehaviour>(); key && key->AlreadyCollected())
            return false;
    }
    return true;
}

// Picks the x of the cheapest pick-up within reach, or the body's own x, held inside the track,
// when none qualifies. Cost is the distance ahead plus twice the distance aside: one 4 ahead and 1
// aside costs 6 and loses to one 5 straight ahead.
float LevelPilot::PickTargetX(const Vec3& at) const {
    float bestCost = 0.0f;
    float target = std::clamp(at.x, -kTrackHalf, kTrackHalf);
    bool found = false;
    for (const Pickup& pickup : _pickups) {
        if (!PickupAvailable(pickup)) continue;
        const Vec3 p = pickup.object->transform()->position();
        const float dz = p.z - at.z;
        const float dx = std::fabs(p.x - at.x);
        // Drops what is behind or underfoot, too far ahead, or too far aside for its distance. The
        // allowed offset widens with distance: with a slope of 0.3, a pick-up 5 ahead may lie 2.0
        // to the side.
        if (dz < 0.3f || dz > _skill.pickupAhead || dx > 0.5f + dz * _skill.pickupSlope) continue;
        const float x = std::clamp(p.x, -kTrackHalf, kTrackHalf);
        // Only the surroundings of the pick-up are tested here. Whether the way to it is clear is
        // settled in Look, which may still move the lane.
        if (!LaneIsClear(_zones, x, p.z - _skill.laneNear, p.z + _skill.laneNear)) continue;
        float cost = dz + 2.0f * dx;
        if (pickup.valuable) cost -= _skill.valuablePull;
        if (!found || cost < bestCost) {
            found = true;
            bestCost = cost;
            target = x;
        }
    }
    return target;
}

EnemyBehaviour* LevelPilot::EnemyToDash(const Vec3& at) const {
    EnemyBehaviour* best = nullptr;
    // Starting from the skill's limit lets one comparison serve both as the range check and as the
    // search for the nearest.
    float bestDistance = _skill.enemyDashDistance;
    for (const Ref<EnemyBehaviour>& ref : _enemies) {
        EnemyBehaviour* enemy = ref.Get();
        if (enemy == nullptr || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
        // In this flat vector y is the distance ahead. Beyond 2.5 the enemy must also lie in the
        // cone: with a ratio of 1, one 3 ahead and 2 aside qualifies, one 2 ahead and 3 aside does
        // not.
        const Vec2 d = Flat(enemy->transform()->position()) - Flat(at);
        const float distance = glm::length(d);
        if (distance >= bestDistance) continue;
        // Ahead, or close beside; far ones only inside a cone in front.
        if (d.y < -0.2f || (distance > 2.5f && d.y < _skill.enemyAheadPerSide * std::fabs(d.x))) continue;
        best = enemy;
        bestDistance = distance;
    }
    return best;
}

// Unlike EnemyToDash this takes enemies on any side, behind included, since it asks who can hit
// the body and not whom to attack.
bool LevelPilot::ThreatClose(const Vec3& at) const {
    for (const Ref<EnemyBehaviour>& ref : _enemies) {
        const EnemyBehaviour* enemy = ref.Get();
        if (enemy == nullptr || enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
        const Transform* t = enemy->transform();
        // The reach grows with the enemy's scale, so a figure of double size is a threat from
        // further away.
        const float reach = EnemyBehaviour::kMeleeReach * std::fabs(t->localScale().x) + kThreatMargin;
        if (glm::length(Flat(t->position()) - Flat(at)) < reach) return true;
    }
    for (const Projectile& p : _projectiles) {
        const ShurikenBehaviour* projectile = p.projectile.Get();
        if (projectile == nullptr || !p.seen) continue;
        const Vec3 now = projectile->transform()->position();
        const Vec2 toMe = Flat(at) - Flat(now);
        // This is the movement since the last Decide. Only the sign of its product with the way to
        // the body is used, so it need not be divided by the frame time. From 2.5 ahead to 2.0
        // ahead the product is positive, and 2.0 is within 2.6: a threat.
        const Vec2 velocity = Flat(now) - Flat(p.lastPosition);
        if (glm::length(toMe) < kProjectileThreat && glm::dot(velocity, toMe) > 0.0f) return true;
    }
    return false;
}

bool LevelPilot::BlockAhead(const Vec3& at, float x) const {
    for (const Ref<ObstacleBehaviour>& ref : _blocks) {
        const ObstacleBehaviour* block = ref.Get();
        if (block == nullptr || !block->gameObject()->activeInHierarchy()) continue;
        const Vec3 p = block->transform()->position();
        if (p.y > kFlyingBlockHeight) continue;
        const float dz = p.z - at.z;
        if (dz < 0.0f || dz > kBlockAhead) continue;
        if (std::fabs(p.x - x) < kBlockHalf) return true;
    }
    return false;
}

// Turns a wish to dash into either the release or the hold that has to come before it, so a dash
// can take several calls to happen.
PilotInput LevelPilot::DashTowards(const CharacterBehaviour& character, const Vec2& direction) {
    const Vec2 aim = Unit(direction);
    // Lift the finger once the figure has moved the aimed way; during a dash keep steering.
    if (!character.IsAttacking() && _heldFrames >= _skill.minHoldFrames && glm::dot(_lastHeld, aim) > 0.9f) {
        // Clearing the count forces a fresh hold before the next dash, and tells Decide that no
        // direction is being held.
        _heldFrames = 0;
        ++_dashes;
        return PilotInput{PilotInput::Kind::Release, Vec2(0.0f)};
    }
    return PilotInput{PilotInput::Kind::Hold, aim};
}

PilotInput LevelPilot::Look(const CharacterBehaviour& character, const Vec3& at, bool stuck) {
    // The lane: towards the pick-up chosen, moved to the nearest clear x.
    float wanted = PickTargetX(at) + _sidestep;
    // The sidestep can push the target off the track: 3.0 plus 1.5 is brought back to 3.55.
    wanted = std::clamp(wanted, -kTrackHalf, kTrackHalf);
    float lane = wanted;
    // `lane` already holds the wanted x, so if neither the long search nor the shorter one after
    // it finds a gap, the steering still has a target.
    bool laneFound = NearestClearLane(_zones, wanted, at.x, at.z - kLaneBehind, at.z + _skill.laneAhead, lane);
    if (!laneFound)
        laneFound = NearestClearLane(_zones, wanted, at.x, at.z - kLaneBehind, at.z + _skill.laneNear, lane);
    const bool hereClear = LaneIsClear(_zones, at.x, at.z - kLaneBehind, at.z + _skill.laneNear);

    const float lateral = std::clamp((lane - at.x) * _skill.steerGain, -1.0f, 1.0f);
    // Slow down to step aside when the way straight on is not clear.
    const float forward = (!hereClear && std::fabs(lane - at.x) > 0.15f) ? 0.25f : 1.0f;
    // With full sideways steering, a forward part of 1 gives a course of 45 degrees, and 0.25
    // turns it to about 76 degrees, almost straight across.
    _steer = Unit(Vec2(lateral, forward));
    // Going through is chosen only when the body's own lane is blocked and the clear one is
    // missing or more than 0.8 away, too far to count on stepping aside.
    _mustDashThrough = _skill.dashesThroughHazards && !hereClear && (!laneFound || std::fabs(lane - at.x) > 0.8f);

    PilotInput input;
    const bool threat = _skill.dodgesThreats && ThreatClose(at);
    // An enemy within reach comes before every other reason to dash, so the dash goes at it and
    // not along the lane.
    if (EnemyBehaviour* enemy = EnemyToDash(at)) {
        input = DashTowards(character, Flat(enemy->transform()->position()) - Flat(at));
    } else if (threat || stuck || _mustDashThrough || BlockAhead(at, at.x)) {
        // A forced dash goes straight ahead, because the steering may point across the hazard
        // instead of through it.
        input = DashTowards(character, _mustDashThrough ? Vec2(0.0f, 1.0f) : _steer);
    } else {
        input = PilotInput{PilotInput::Kind::Hold, _steer};
    }
    return input;
}

// Expects one call per frame: the stuck timer, the reaction time, the projectile scan and the hold
// count are all counted in calls.
PilotInput LevelPilot::Decide(const CharacterBehaviour& character) {
    ++_frame;
    const Vec3 at = character.transform()->position();
    CollectZones();
    RefreshProjectiles();

    // The best z moves up only after a gain of more than 0.3, and that gain also ends any sidestep
    // in force.
    if (at.z > _bestZ + kStuckProgress) {
        _bestZ = at.z;
        _bestFrame = _frame;
        _sidestep = 0.0f;
    }
    const bool stuck = _frame - _bestFrame > kStuckFrames;
    if (stuck) {
        // Restarting the timer gives the sidestep another 90 frames to work before the next try.
        // The step goes towards the middle, away from the nearer border.
        _bestFrame = _frame;
        _sidestep = at.x > 0.0f ? -kSidestep : kSidestep;
    }

    // A slower hand looks again only every few frames and holds its last course in between.
    const bool looks = _frame % _skill.reactionFrames == 1 % _skill.reactionFrames || stuck;
    PilotInput input;
    // With a reaction of 3 it looks on frames 1, 4, 7 and so on; with 1 both remainders are 0 and
    // it looks on every frame. The value must be at least 1, as it is a divisor. Being stuck
    // forces a look.
    if (!looks) {
        // After a release there is no held direction to go on with, so the course from the last
        // look is taken up again.
        input = PilotInput{PilotInput::Kind::Hold, _heldFrames > 0 ? _lastHeld : _steer};
    } else {
        input = Look(character, at, stuck);
    }

    if (input.kind == PilotInput::Kind::Hold) {
        // A product above 0.9 means within about 26 degrees of the direction held in the previous
        // frame. A gentle curve keeps the count growing, while a sharp turn starts it again and so
        // delays the next dash.
        if (_heldFrames > 0 && glm::dot(_lastHeld, input.direction) > 0.9f) {
            ++_heldFrames;
        } else {
            _heldFrames = 1;
        }
        _lastHeld = input.direction;
    }
    // The positions are stored after the decision, because ThreatClose needs those of the previous
    // frame to tell which way a projectile flies. Stored earlier, each movement would come out as
    // zero.
    for (Projectile& p : _projectiles) {
        if (const ShurikenBehaviour* projectile = p.projectile.Get()) {
            p.lastPosition = projectile->transform()->position();
            p.seen = true;
        }
    }
    return input;
}

}  // namespace kestrel
