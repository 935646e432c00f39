#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class Animator;
class DraggableSuitBehaviour;
class GameObject;
class ParticleSystem;
class TopUIBehaviour;

// The player's giant robot beyond the finish line, built over several levels from the suit
// pieces the character unloads into it. Every piece adds to the assembly progress kept in the
// profile, and the robot shows its pieces group by group as the progress passes each twelfth;
// at 1 it is complete and fights the boss. Successive robots wear successive suits of a fixed
// sequence, chosen by the profile's robot counter. The level builder places it with its
// frame, its animator and its eighteen suit slots (SuitSlots, shared with every figure that
// wears suits).
class CharacterRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    static constexpr int kGroupCount = 12;
    static constexpr std::size_t kSuitCount = 39;
    // Every robot of the player carries this element.
    static constexpr int kElementNumber = 5;
    // Between a group being due and its pieces showing (real time).
    static constexpr float kRevealDelay = 0.1f;
    // Each piece counts this many times its share with the developer's fast-assembly switch.
    static constexpr float kFastAssemblyFactor = 5.0f;

    // The suit numbers the robots wear, one robot after the other.
    static const std::array<int, kSuitCount>& SuitSequence();
    // The suit of the robot with this counter value (wrapping round the sequence).
    static int SuitFor(int robotIndex);
    // The reveal groups, in order.
    static const std::array<std::vector<SuitSlot>, kGroupCount>& AssemblyGroups();
    // How many groups a progress reveals.
    static int GroupsFor(float progress);

    // Where the avatar icon comes from; the shop's catalogue when left empty.
    ShopItemConfigs shopItemConfigs;
    Ref<ParticleSystem> itemAssembledEffect;
    Ref<ParticleSystem> itemAssembledEffect2;
    Ref<ParticleSystem> hitEffect;

    float Health = 1.0f;
    bool IsDead = false;

    // Called once per suit piece that reaches the robot.
    void AddAssemblyProgress(float progress);
    // Shows the assembly groups the stored progress allows.
    void RestoreAssemblyProgress(bool withSfx);
    void PlayHitEffect();

    // Puts on the suit of the current robot counter, every piece hidden, and sets the avatar.
    void SetSuit();
    void ApplySuit(const std::string& bodyId, const std::string& handsId, const std::string& legsId,
                   const std::string& helmetId, const std::string& elementId);
    void ApplySuitElement(DraggableSuitBehaviour* item);
    void ApplyAvatars(int suitId);

    bool IsFullyAssembled() const { return _isFullyAssembled; }
    Animator* GetAnimator() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void Reveal(std::size_t group);

    Ref<Animator> _animator;
    Ref<TopUIBehaviour> _topUIBehaviour;
    bool _isFullyAssembled = false;
    std::vector<std::vector<Ref<GameObject>>> _assemblyParts;
    std::vector<ParticleSystem*> _revealEffects;
    // Groups due to show within the reveal delay, so that a second call in that time does
    // not schedule them (and their sounds) again.
    std::array<bool, kGroupCount> _revealPending{};
};

}  // namespace kestrel
