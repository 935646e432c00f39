#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

class Animator;
class Transform;

// How the renderer animates figures (characters, bots, robots, enemies, mannequins).
//
// A figure is the object tree below an Animator. Its limbs are descendants with these names:
//
//   "Hips"                          the pelvis; everything of the body hangs below it
//   "Spine", "Head"                 the torso (below Hips) and the head (below Spine)
//   "LeftArm", "RightArm"           shoulders (below Spine)
//   "LeftForearm", "RightForearm"   elbows (below the arms)
//   "LeftLeg", "RightLeg"           hip joints (below Hips)
//   "LeftShin", "RightShin"         knees (below the legs)
//
// Each limb object's origin is its joint and the figure faces +Z with +Y up and its left
// side at -X; in the rest pose arms and legs hang straight down. Meshes, suit slots and
// anything else attached below a limb move with it. Missing limbs are skipped, so a robot
// without forearms or a blob with only a Head still poses what it has. The nearest Animator
// above an object owns it: a figure inside another figure is posed by its own animator.
//
// The renderer never writes these transforms. It draws each limb turned about its joint by the
// pose of the animator's current state on top of the limb's own local rotation, so the game
// (and every headless test) sees the same transforms with or without a window. A disabled
// animator leaves the figure as its transforms are (a ragdoll).
//
// Poses follow the current state's name, case-insensitively, by the first keyword found:
//   victory, win, celebrat, cheer      arms up, hopping
//   danc                               swaying, arms waving
//   falling                            in the air, arms flailing
//   fall, die, dead, death, defeat     knocked over backwards and down (held at the end)
//   hit, hurt, damage, flinch          recoil
//   attack, punch, kick, strike        a blow: punch with the right arm, "2" the left arm,
//                                      attack 3 or kick a kick ("kick2" with the left leg),
//                                      attack 4 both fists, attack 5 a spin
//   fight, guard, block, ready         fists up, bouncing on the spot
//   run, sprint                        running stride (one clip = two steps)
//   walk                               walking stride
//   jump                               legs tucked
//   anything else (idle)               breathing
// Looping states repeat over their clip's normalised time; others play once and hold their end.
// After a state change the previous pose blends out over the transition's duration (at least
// 0.15 s).
enum class Limb {
    Hips,
    Spine,
    Head,
    LeftArm,
    LeftForearm,
    RightArm,
    RightForearm,
    LeftLeg,
    LeftShin,
    RightLeg,
    RightShin,
    Count,
};

struct LimbPose {
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // In the limb's parent space, as a fraction of the limb's distance from its parent's origin
    // (1 unit when it sits on it), so a bob scales with the figure.
    Vec3 offset{0.0f};
};

using Pose = std::array<LimbPose, static_cast<std::size_t>(Limb::Count)>;

class FigurePose {
public:
    static const char* LimbName(Limb limb);
    // Limb::Count for a name that is not a limb.
    static Limb FindLimb(std::string_view name);

    // The pose of a state `t` into its clip (normalised time; wrapped when looping).
    static Pose Evaluate(std::string_view stateName, float normalizedTime, bool loop);
    // The animator's current pose, blended from its previous state after a transition.
    static Pose FromAnimator(const Animator& animator);
    static Pose Blend(const Pose& from, const Pose& to, float t);
};

// The matrices the renderer draws with, figures posed. Rebuilt once a frame.
class PosedTransforms {
public:
    // Where a posed figure stands, for its blob shadow: the animator's origin (its feet) and a
    // radius that grows with its hip height.
    struct Footprint {
        Vec3 feet{0.0f};
        float radius = 0.0f;
    };

    // Finds the limbs below every enabled animator and poses them.
    void Update(const std::vector<Animator*>& animators);
    // The local-to-world matrix to draw `t` with: its own unless a posed limb is at or above it.
    Mat4 World(const Transform* t);

    std::size_t limbCount() const { return limbs_.size(); }
    // The pose applied to a limb transform; null when it is not a posed limb.
    const LimbPose* Find(const Transform* t) const;
    // True when `t` is a limb of a posed figure or hangs below one (drawn with the figure look).
    bool InFigure(const Transform* t);
    const std::vector<Footprint>& footprints() const { return footprints_; }

private:
    struct Entry {
        Mat4 world{1.0f};
        bool posed = false;
    };
    Entry Resolve(const Transform* t);
    void Collect(const Transform* t, const Animator* owner,
                 std::array<const Transform*, static_cast<std::size_t>(Limb::Count)>& found);

    std::unordered_map<const Transform*, LimbPose> limbs_;
    std::unordered_map<const Transform*, Entry> cache_;
    std::vector<Footprint> footprints_;
};

}  // namespace kestrel
