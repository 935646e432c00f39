/*
 * Turns the name and clock of an animator's state into joint rotations and works out the matrices
 * that draw a figure in that pose, leaving the transforms untouched. Evaluate() picks a pose
 * function by keyword, and FromAnimator() mixes its result with the previous state's pose during a
 * transition. PosedTransforms::Update() finds the limbs below each animator and stores their
 * poses. World() and InFigure() then resolve transforms on request, walking up the parents and
 * caching each result. Update() has to run first in a frame, since it also discards the matrices
 * cached for the last one.
 */
#include "backends/gl/FigurePose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace kestrel {

namespace {

constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr std::size_t kLimbCount = static_cast<std::size_t>(Limb::Count);

// Indexed by the value of Limb, so the order must match the enum; both LimbName() and FindLimb()
// depend on it.
const char* const kNames[kLimbCount] = {"Hips",         "Spine",   "Head",     "LeftArm",  "LeftForearm", "RightArm",
                                        "RightForearm", "LeftLeg", "LeftShin", "RightLeg", "RightShin"};

// Degrees about the figure's axes: x pitches (positive leans forward / swings a hanging limb
// backward), y turns, z rolls (positive swings a hanging limb towards +X).
Quat Rot(float x, float y = 0.0f, float z = 0.0f) {
    // The product applies from right to left: roll, then pitch, then turn. Rot(-85) swings a
    // hanging leg almost level towards +Z, the figure's front.
    return glm::angleAxis(glm::radians(y), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), Vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
}

LimbPose& At(Pose& p, Limb l) { return p[static_cast<std::size_t>(l)]; }

float Smooth(float t) {
    // The clamp lets callers pass times beyond the end: Strike() at t = 1 asks for 0.7 / 0.55 and
    // still gets 1.
    t = Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

// Up quickly to the blow at 30 % of the clip, then back.
float Strike(float t) { return t < 0.3f ? Smooth(t / 0.3f) : 1.0f - Smooth((t - 0.3f) / 0.55f); }

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// Takes the first digit from 1 to 9 and ignores the rest, so "attack12" counts as 1. A name
// without such a digit counts as 1 too.
int Digit(const std::string& name) {
    for (char c : name) {
        if (c >= '1' && c <= '9') return c - '0';
    }
    return 1;
}

void Stride(Pose& p, float w, float legs, float arms, float lean, float bob) {
    const float s = std::sin(w);
    At(p, Limb::LeftLeg).rotation = Rot(-legs * s);
    At(p, Limb::RightLeg).rotation = Rot(legs * s);
    At(p, Limb::LeftShin).rotation = Rot(legs * 0.3f + legs * 1.1f * std::max(0.0f, s));
    At(p, Limb::RightShin).rotation = Rot(legs * 0.3f + legs * 1.1f * std::max(0.0f, -s));
    At(p, Limb::LeftArm).rotation = Rot(arms * s, 0.0f, -6.0f);
    At(p, Limb::RightArm).rotation = Rot(-arms * s, 0.0f, 6.0f);
    At(p, Limb::LeftForearm).rotation = Rot(-20.0f - arms);
    At(p, Limb::RightForearm).rotation = Rot(-20.0f - arms);
    At(p, Limb::Spine).rotation = Rot(lean, 6.0f * s);
    At(p, Limb::Hips).rotation = Rot(0.0f, -5.0f * s);
    At(p, Limb::Hips).offset = Vec3(0.0f, bob * std::fabs(std::sin(w)), 0.0f);
}

void Idle(Pose& p, float w) {
    const float s = std::sin(w);
    At(p, Limb::Spine).rotation = Rot(1.5f * s);
    // The head hangs below the spine and inherits its pitch, so turning it back by 1 of the 1.5
    // degrees leaves a nod of only half a degree.
    At(p, Limb::Head).rotation = Rot(-1.0f * s);
    At(p, Limb::LeftArm).rotation = Rot(0.0f, 0.0f, -7.0f - 2.0f * s);
    At(p, Limb::RightArm).rotation = Rot(0.0f, 0.0f, 7.0f + 2.0f * s);
    At(p, Limb::LeftForearm).rotation = Rot(-10.0f);
    At(p, Limb::RightForearm).rotation = Rot(-10.0f);
    At(p, Limb::Hips).offset = Vec3(0.0f, 0.008f * s, 0.0f);
}

void Guard(Pose& p, float w) {
    At(p, Limb::LeftArm).rotation = Rot(-55.0f, 0.0f, -10.0f);
    At(p, Limb::RightArm).rotation = Rot(-55.0f, 0.0f, 10.0f);
    At(p, Limb::LeftForearm).rotation = Rot(-95.0f);
    At(p, Limb::RightForearm).rotation = Rot(-95.0f);
    At(p, Limb::LeftLeg).rotation = Rot(-10.0f, 0.0f, -8.0f);
    At(p, Limb::RightLeg).rotation = Rot(10.0f, 0.0f, 8.0f);
    At(p, Limb::LeftShin).rotation = Rot(20.0f);
    At(p, Limb::RightShin).rotation = Rot(20.0f);
    At(p, Limb::Spine).rotation = Rot(8.0f);
    // The offset runs from -0.03 to -0.005, so the hips stay below their rest height and the bent
    // knees look loaded.
    At(p, Limb::Hips).offset = Vec3(0.0f, -0.03f + 0.025f * std::fabs(std::sin(w)), 0.0f);
}

void Attack(Pose& p, const std::string& name, float t) {
    // e reaches 1 at t = 0.3 and is back at 0 from t = 0.85 on.
    const float e = Strike(t);
    const int n = Digit(name);
    const bool kick = Has(name, "kick") || (Has(name, "attack") && n == 3);
    // Lays down the whole stance first; the branches below overwrite just the limbs that strike,
    // so the others stay on guard.
    Guard(p, 0.0f);
    if (kick) {
        const bool left = Has(name, "kick") && n == 2;
        const Limb leg = left ? Limb::LeftLeg : Limb::RightLeg;
        const Limb shin = left ? Limb::LeftShin : Limb::RightShin;
        At(p, leg).rotation = Rot(-85.0f * e);
        // The knee is bent by 75 degrees at the start and by 5 at the blow, so the leg snaps
        // straight as it rises.
        At(p, shin).rotation = Rot(70.0f * (1.0f - e) + 5.0f);
        At(p, Limb::Spine).rotation = Rot(-15.0f * e);
        return;
    }
    if (Has(name, "attack") && n == 5) {
        // The turn is complete at t = 0.8. A full 360 degrees is the starting orientation again,
        // so nothing has to unwind afterwards.
        At(p, Limb::Hips).rotation = Rot(0.0f, 360.0f * Smooth(t / 0.8f));
        At(p, Limb::LeftArm).rotation = Rot(0.0f, 0.0f, -85.0f * (0.3f + 0.7f * e));
        At(p, Limb::RightArm).rotation = Rot(0.0f, 0.0f, 85.0f * (0.3f + 0.7f * e));
        At(p, Limb::LeftForearm).rotation = Rot(0.0f);
        At(p, Limb::RightForearm).rotation = Rot(0.0f);
        return;
    }
    const bool both = Has(name, "attack") && n == 4;
    const bool left = !both && n == 2;
    auto punch = [&](Limb arm, Limb forearm) {
        // With e = 0 these are the angles of Guard(), so a punch starts and ends in the stance.
        // With e = 1 the arm is level at -90 and the elbow straight.
        At(p, arm).rotation = Rot(-55.0f - 35.0f * e);
        At(p, forearm).rotation = Rot(-95.0f * (1.0f - e));
    };
    if (both || !left) punch(Limb::RightArm, Limb::RightForearm);
    if (both || left) punch(Limb::LeftArm, Limb::LeftForearm);
    // A positive turn brings the left shoulder forward and a negative one the right, so the body
    // follows the fist. With both fists the turns would cancel, so there is none.
    const float twist = both ? 0.0f : (left ? 25.0f : -25.0f) * e;
    At(p, Limb::Spine).rotation = Rot(8.0f + 12.0f * e, twist);
}

void Victory(Pose& p, float w) {
    const float s = std::sin(w * 2.0f);
    At(p, Limb::LeftArm).rotation = Rot(-10.0f, 0.0f, -150.0f + 15.0f * s);
    At(p, Limb::RightArm).rotation = Rot(-10.0f, 0.0f, 150.0f - 15.0f * s);
    At(p, Limb::LeftForearm).rotation = Rot(-15.0f);
    At(p, Limb::RightForearm).rotation = Rot(-15.0f);
    At(p, Limb::Head).rotation = Rot(-12.0f);
    At(p, Limb::LeftShin).rotation = Rot(25.0f * std::fabs(s));
    At(p, Limb::RightShin).rotation = Rot(25.0f * std::fabs(s));
    At(p, Limb::Hips).offset = Vec3(0.0f, 0.12f * std::fabs(std::sin(w)), 0.0f);
}

// Hips, spine and head roll with alternating signs, which bends the body into a curve. Both arms
// get -45 * s with the same sign, so one rises while the other drops: at s = 1 the left is at -155
// and the right at 65.
void Dance(Pose& p, float w) {
    const float s = std::sin(w);
    const float c = std::cos(w * 2.0f);
    At(p, Limb::Hips).rotation = Rot(0.0f, 15.0f * s, 8.0f * s);
    At(p, Limb::Hips).offset = Vec3(0.06f * s, 0.04f * std::fabs(c), 0.0f);
    At(p, Limb::Spine).rotation = Rot(0.0f, 0.0f, -12.0f * s);
    At(p, Limb::Head).rotation = Rot(0.0f, 0.0f, 10.0f * s);
    At(p, Limb::LeftArm).rotation = Rot(0.0f, 0.0f, -110.0f - 45.0f * s);
    At(p, Limb::RightArm).rotation = Rot(0.0f, 0.0f, 110.0f - 45.0f * s);
    At(p, Limb::LeftForearm).rotation = Rot(-60.0f);
    At(p, Limb::RightForearm).rotation = Rot(-60.0f);
    At(p, Limb::LeftShin).rotation = Rot(20.0f * std::max(0.0f, s));
    At(p, Limb::RightShin).rotation = Rot(20.0f * std::max(0.0f, -s));
}

void Airborne(Pose& p, float w) {
    const float s = std::sin(w * 2.0f);
    At(p, Limb::LeftArm).rotation = Rot(-20.0f * s, 0.0f, -130.0f + 25.0f * s);
    At(p, Limb::RightArm).rotation = Rot(20.0f * s, 0.0f, 130.0f + 25.0f * s);
    // The legs swing between -40 and -10 degrees in opposition, so both stay in front of the body.
    At(p, Limb::LeftLeg).rotation = Rot(-25.0f + 15.0f * s);
    At(p, Limb::RightLeg).rotation = Rot(-25.0f - 15.0f * s);
    At(p, Limb::LeftShin).rotation = Rot(40.0f);
    At(p, Limb::RightShin).rotation = Rot(40.0f);
}

void KnockedDown(Pose& p, float t) {
    // The fall is complete at t = 0.6 and f stays at 1 from there, which keeps the figure down for
    // the rest of the clip.
    const float f = Smooth(t / 0.6f);
    At(p, Limb::Hips).rotation = Rot(-82.0f * f);
    At(p, Limb::Hips).offset = Vec3(0.0f, -0.75f * f, -0.2f * f);
    At(p, Limb::LeftArm).rotation = Rot(0.0f, 0.0f, -70.0f * f);
    At(p, Limb::RightArm).rotation = Rot(0.0f, 0.0f, 70.0f * f);
    At(p, Limb::Head).rotation = Rot(-15.0f * f);
    At(p, Limb::LeftLeg).rotation = Rot(-15.0f * f);
    At(p, Limb::LeftShin).rotation = Rot(25.0f * f);
}

void Recoil(Pose& p, float t) {
    // Snaps back within the first fifth of the clip, then eases to rest by its end.
    const float e = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f);
    At(p, Limb::Spine).rotation = Rot(-22.0f * e);
    At(p, Limb::Head).rotation = Rot(-15.0f * e);
    At(p, Limb::LeftArm).rotation = Rot(-20.0f * e, 0.0f, -35.0f * e);
    At(p, Limb::RightArm).rotation = Rot(-20.0f * e, 0.0f, 35.0f * e);
}

void Jump(Pose& p) {
    At(p, Limb::LeftLeg).rotation = Rot(-35.0f);
    At(p, Limb::RightLeg).rotation = Rot(-35.0f);
    At(p, Limb::LeftShin).rotation = Rot(65.0f);
    At(p, Limb::RightShin).rotation = Rot(65.0f);
    At(p, Limb::LeftArm).rotation = Rot(-30.0f, 0.0f, -110.0f);
    At(p, Limb::RightArm).rotation = Rot(-30.0f, 0.0f, 110.0f);
}

}  // namespace

const char* FigurePose::LimbName(Limb limb) {
    const auto i = static_cast<std::size_t>(limb);
    return i < kLimbCount ? kNames[i] : "";
}

Limb FigurePose::FindLimb(std::string_view name) {
    for (std::size_t i = 0; i < kLimbCount; ++i) {
        if (name == kNames[i]) return static_cast<Limb>(i);
    }
    return Limb::Count;
}

Pose FigurePose::Evaluate(std::string_view stateName, float normalizedTime, bool loop) {
    std::string name(stateName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Infinity or NaN would otherwise spread through the sines into every matrix below the limb.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    // Looping drops the whole part, so 2.25 becomes 0.25 and -0.25 becomes 0.75.
    const float t = loop ? normalizedTime - std::floor(normalizedTime) : Mathf::Clamp01(normalizedTime);
    // One-shot states keep their clock for the parts that keep moving after the clip (a
    // held celebration still hops).
    const float w = (loop ? t : normalizedTime) * kTwoPi;
    Pose p{};
    // The first match wins, so the order of the tests matters. "falling" has to come before
    // "fall", which it contains, and "jump_attack" plays an attack because that is tested before
    // "jump".
    if (Has(name, "victory") || Has(name, "win") || Has(name, "celebrat") || Has(name, "cheer")) {
        Victory(p, w);
    } else if (Has(name, "danc")) {
        Dance(p, w);
    } else if (Has(name, "falling")) {
        Airborne(p, w);
    } else if (Has(name, "fall") || Has(name, "die") || Has(name, "dead") || Has(name, "death") ||
               Has(name, "defeat") || Has(name, "knock")) {
        KnockedDown(p, t);
    } else if (Has(name, "hit") || Has(name, "hurt") || Has(name, "damage") || Has(name, "flinch")) {
        Recoil(p, t);
    } else if (Has(name, "attack") || Has(name, "punch") || Has(name, "kick") || Has(name, "strike")) {
        Attack(p, name, t);
    } else if (Has(name, "fight") || Has(name, "guard") || Has(name, "block") || Has(name, "ready")) {
        // The doubled clock gives four bounces per clip, as Guard() takes the absolute sine.
        Guard(p, w * 2.0f);
    } else if (Has(name, "run") || Has(name, "sprint")) {
        Stride(p, w, 42.0f, 38.0f, 12.0f, 0.06f);
    } else if (Has(name, "walk")) {
        Stride(p, w, 24.0f, 20.0f, 3.0f, 0.025f);
    } else if (Has(name, "jump")) {
        Jump(p);
    } else {
        Idle(p, w);
    }
    return p;
}

Pose FigurePose::Blend(const Pose& from, const Pose& to, float t) {
    t = Mathf::Clamp01(t);
    Pose out;
    for (std::size_t i = 0; i < kLimbCount; ++i) {
        // slerp takes the shorter way round, so the end of the attack spin, whose quaternion is
        // the negated identity, blends like the rest pose and does not turn back.
        out[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, t);
        out[i].offset = glm::mix(from[i].offset, to[i].offset, t);
    }
    return out;
}

Pose FigurePose::FromAnimator(const Animator& animator) {
    if (animator.controller() == nullptr) return Evaluate("idle", animator.timeInState(), true);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo();
    Pose pose = Evaluate(info.name, info.normalizedTime, info.loop);
    const std::string& previous = animator.previousStateName();
    // Entering the same state again skips the blend, because the previous pose is found by name
    // alone.
    if (previous.empty() || previous == info.name) return pose;
    // The minimum also keeps the division below away from zero. With a transition of 0.1 and 0.075
    // spent in the state, t is 0.075 / 0.15 = 0.5.
    const float duration = std::max(animator.transitionDuration(), 0.15f);
    const float t = animator.timeInState() / duration;
    if (t >= 1.0f) return pose;
    const auto& states = animator.controller()->states();
    const int index = animator.controller()->FindState(previous);
    // These stand in when the previous state is not in the controller: its clip time is then read
    // as normalised time and wrapped.
    float length = 1.0f;
    bool loop = true;
    if (index >= 0 && index < static_cast<int>(states.size())) {
        length = std::max(states[index].length, 1e-3f);
        loop = states[index].loop;
    }
    const Pose from = Evaluate(previous, animator.previousClipTime() / length, loop);
    return Blend(from, pose, Smooth(t));
}

void PosedTransforms::Collect(const Transform* t, const Animator* owner,
                              std::array<const Transform*, kLimbCount>& found) {
    const GameObject* go = t->gameObject();
    // Returning here prunes the whole branch, so limbs below an inactive object are not posed
    // either.
    if (go == nullptr || !go->activeInHierarchy()) return;
    if (const Animator* own = go->GetComponent<Animator>(); own != nullptr && own != owner) return;
    const Limb limb = FigurePose::FindLimb(go->name());
    // The walk is depth-first and the first object with a limb's name keeps the slot; later
    // duplicates get no pose of their own.
    if (limb != Limb::Count && found[static_cast<std::size_t>(limb)] == nullptr) {
        found[static_cast<std::size_t>(limb)] = t;
    }
    for (std::size_t i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), owner, found);
}

void PosedTransforms::Update(const std::vector<Animator*>& animators) {
    limbs_.clear();
    cache_.clear();
    footprints_.clear();
    for (const Animator* animator : animators) {
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        std::array<const Transform*, kLimbCount> found{};
        const Transform* root = animator->transform();
        for (std::size_t i = 0; i < root->childCount(); ++i) Collect(root->GetChild(i), animator, found);
        // Animators without any limb below them are left out, so their objects keep the engine's
        // matrices.
        if (std::all_of(found.begin(), found.end(), [](const Transform* t) { return t == nullptr; })) continue;
        const Pose pose = FigurePose::FromAnimator(*animator);
        if (const Transform* hips = found[static_cast<std::size_t>(Limb::Hips)]) {
            const Vec3 feet = root->position();
            // Measured on the unposed transforms, so a hop or a fall does not change the radius.
            // Hips 1 unit above the feet give 0.45; hips level with the feet or lower give no
            // footprint.
            const float hipHeight = hips->position().y - feet.y;
            if (hipHeight > 0.05f) footprints_.push_back({feet, std::clamp(hipHeight * 0.45f, 0.2f, 4.0f)});
        }
        for (std::size_t i = 0; i < kLimbCount; ++i) {
            if (found[i] != nullptr) limbs_[found[i]] = pose[i];
        }
    }
}

// The pointer leads into limbs_ and is valid until the next Update().
const LimbPose* PosedTransforms::Find(const Transform* t) const {
    auto it = limbs_.find(t);
    return it == limbs_.end() ? nullptr : &it->second;
}

bool PosedTransforms::InFigure(const Transform* t) {
    if (t == nullptr || limbs_.empty()) return false;
    return Resolve(t).posed;
}

Mat4 PosedTransforms::World(const Transform* t) {
    if (t == nullptr) return Mat4(1.0f);
    // With no figure to pose, the engine's matrix is returned directly and nothing is cached.
    if (limbs_.empty()) return t->localToWorldMatrix();
    return Resolve(t).world;
}

PosedTransforms::Entry PosedTransforms::Resolve(const Transform* t) {
    if (auto it = cache_.find(t); it != cache_.end()) return it->second;
    // Chains with no posed limb keep the engine's own matrix.
    const Transform* parent = t->parent();
    const LimbPose* pose = Find(t);
    const Entry above = parent ? Resolve(parent) : Entry{Mat4(1.0f), false};
    Entry e;
    // Below a posed limb the engine's matrix no longer fits, because it is built from the unposed
    // parents. The flag therefore passes down, and each descendant is composed again from its
    // local values.
    if (pose == nullptr && !above.posed) {
        e = Entry{t->localToWorldMatrix(), false};
    } else {
        Vec3 position = t->localPosition();
        Quat rotation = t->localRotation();
        if (pose != nullptr) {
            const float reach = glm::length(position);
            // A limb 0.5 from its parent's origin with an offset of 0.06 moves by 0.03. At a
            // distance of almost zero the offset counts in whole units, or it would vanish.
            position += pose->offset * (reach > 1e-4f ? reach : 1.0f);
            // The pose is on the right, so it turns the limb about its own axes before the limb's
            // local rotation applies.
            rotation = rotation * pose->rotation;
        }
        const Mat4 local = glm::scale(glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation), t->localScale());
        e = Entry{above.world * local, true};
    }
    cache_.emplace(t, e);
    return e;
}

}  // namespace kestrel
