/*
 * Dresses the player's robot and uncovers it group by group. SetSuit picks the suit from the robot
 * counter, puts its pieces on hidden and lists the slots of each reveal group. AddAssemblyProgress
 * stores the new progress in the profile; RestoreAssemblyProgress then reads it back, works out
 * how many groups are due and schedules Reveal for those still hidden. Start takes the same path
 * without sounds, so a robot begun earlier comes back as far as it was built.
 */
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/combat/HitFlash.h"
#include "game/behaviours/game/level/RobotSuits.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

void Play(ParticleSystem* effect) {
    if (effect != nullptr) effect->Play();
}

void PlaySound(AudioId id) {
    if (GameContext* game = GameContext::Find()) game->Audio().Play(id);
}

}  // namespace

const std::array<int, CharacterRobotBehaviour::kSuitCount>& CharacterRobotBehaviour::SuitSequence() {
    static constexpr std::array<int, kSuitCount> sequence = {
        31, 22, 27, 26, 20, 33, 16, 10, 29, 5,  31, 17, 7,  9,  32, 25, 14, 13, 8,  20,
        18, 19, 15, 30, 33, 10, 18, 19, 5,  10, 3,  20, 27, 12, 29, 1,  28, 30, 14,
    };
    return sequence;
}

int CharacterRobotBehaviour::SuitFor(int robotIndex) {
    // A counter that went negative (a damaged profile) still picks a robot of the sequence.
    const int n = static_cast<int>(kSuitCount);
    // Index 40 gives 1 and suit 22; index -1 gives -1, then 38, and suit 14.
    return SuitSequence()[static_cast<std::size_t>(((robotIndex % n) + n) % n)];
}

const std::array<std::vector<SuitSlot>, CharacterRobotBehaviour::kGroupCount>&
CharacterRobotBehaviour::AssemblyGroups() {
    using S = SuitSlot;
    // Groups are revealed from the first entry on, feet before helmet. The first slot of a group
    // stands for the whole group when RestoreAssemblyProgress asks whether it is already shown, so
    // the order inside a group matters too.
    static const std::array<std::vector<SuitSlot>, kGroupCount> groups = {{
        {S::LeftFoot, S::LeftKnee},
        {S::RightFoot, S::RightKnee},
        {S::LeftHip},
        {S::RightHip},
        {S::LeftFingers, S::LeftHand},
        {S::LeftElbow},
        {S::RightFingers, S::RightHand},
        {S::RightElbow},
        {S::LeftShoulder},
        {S::RightShoulder},
        {S::Torso, S::Element},
        {S::Helmet, S::HelmetCap},
    }};
    return groups;
}

int CharacterRobotBehaviour::GroupsFor(float progress) {
    // NaN and infinity are turned away here as well, since neither could be converted to a count.
    if (!std::isfinite(progress) || progress <= 0.0f) return 0;
    // Only full twelfths count: 0.3 gives 3.6 and so 3 groups, 0.5 gives 6.
    const float groups = std::floor(progress * static_cast<float>(kGroupCount));
    // The cap is applied while the value is still a float, because converting one too large for an
    // int is undefined behaviour.
    return static_cast<int>(std::min(groups, static_cast<float>(kGroupCount)));
}

void CharacterRobotBehaviour::Awake() { _animator = GetComponent<Animator>(); }

void CharacterRobotBehaviour::Start() {
    _topUIBehaviour = FindObjectOfType<TopUIBehaviour>(true);
    // Comes before the progress is restored: until SetSuit has listed the groups, none can be due.
    SetSuit();
    RestoreAssemblyProgress(false);
}

Animator* CharacterRobotBehaviour::GetAnimator() const {
    if (Animator* cached = _animator.Get()) return cached;
    return gameObject()->GetComponent<Animator>();
}

void CharacterRobotBehaviour::SetSuit() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const int robotIndex = profile != nullptr ? profile->CurrentCharRobotIndex() : 0;
    const int suit = SuitFor(robotIndex);
    const std::vector<std::string> ids = RobotSuits::SuitIds(suit, kElementNumber);
    ApplySuit(ids[0], ids[1], ids[2], ids[3], ids[4]);
    ApplyAvatars(suit);

    // Emptied first, so that putting on another suit does not append a second set of groups. The
    // index in this list is the group number used by Reveal and _revealPending.
    _assemblyParts.clear();
    for (const std::vector<SuitSlot>& group : AssemblyGroups()) {
        std::vector<Ref<GameObject>>& parts = _assemblyParts.emplace_back();
        for (SuitSlot slot : group) parts.push_back(SlotRef(slot));
    }
    // The reveal's effects are gathered into a list that has room for them all already.
    std::size_t effects = 0;
    // Counted after dressing, so that effects found on the pieces in the slots are included,
    // inactive ones too.
    for (const std::vector<Ref<GameObject>>& parts : _assemblyParts) {
        for (const Ref<GameObject>& part : parts) {
            if (const GameObject* slot = part.Get())
                effects += slot->GetComponentsInChildren<ParticleSystem>(true).size();
        }
    }
    _revealEffects.reserve(effects);
}

void CharacterRobotBehaviour::ApplySuit(const std::string& bodyId, const std::string& handsId,
                                        const std::string& legsId, const std::string& helmetId,
                                        const std::string& elementId) {
    for (const std::string* id : {&bodyId, &handsId, &legsId, &helmetId, &elementId})
        ApplySuitElement(RobotSuits::Copy(*id, transform()));
}

void CharacterRobotBehaviour::ApplySuitElement(DraggableSuitBehaviour* item) {
    // The robot shows its pieces only as it is assembled.
    RobotSuits::Dress(*this, item, true);
}

void CharacterRobotBehaviour::ApplyAvatars(int suitId) {
    const std::string icon = RobotSuits::AvatarIcon(shopItemConfigs, suitId);
    if (icon.empty()) return;
    if (TopUIBehaviour* top = _topUIBehaviour.Get()) top->SetCharRobotAvatar(icon);
}

void CharacterRobotBehaviour::AddAssemblyProgress(float progress) {
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) {
        // With the switch on, a share of 0.05 counts as 0.25, enough for three groups instead of
        // none.
        const float step = profile->FastAssemblyCheatEnabled() ? kFastAssemblyFactor * progress : progress;
        profile->SetRobotAssemblyProgress(profile->RobotAssemblyProgress() + step);
    }
    // The progress is stored first because this call reads it back from the profile. Without a
    // profile nothing is added, yet the effect and the click below still play.
    RestoreAssemblyProgress(true);
    Play(itemAssembledEffect.Get());
    PlaySound(AudioId::ButtonClick);
}

void CharacterRobotBehaviour::RestoreAssemblyProgress(bool withSfx) {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const float progress = profile != nullptr ? profile->RobotAssemblyProgress() : 0.0f;
    // Once set, the flag stays set, even if a later call finds a lower progress.
    if (progress >= 1.0f) _isFullyAssembled = true;
    const std::size_t due = std::min(static_cast<std::size_t>(GroupsFor(progress)), _assemblyParts.size());
    for (std::size_t group = 0; group < due; ++group) {
        const std::vector<Ref<GameObject>>& parts = _assemblyParts[group];
        GameObject* first = parts.empty() ? nullptr : parts.front().Get();
        // A group is passed over when its first slot is gone, already active or waiting for its
        // reveal, so a repeated call announces only groups that have newly become due. Two groups
        // falling due together each get their own effect, haptic tap and sound.
        if (first == nullptr || first->activeSelf() || _revealPending[group]) continue;
        _revealPending[group] = true;
        Tweens::DelayedCall(this, kRevealDelay, [this, group] { Reveal(group); });
        if (withSfx) {
            Play(itemAssembledEffect2.Get());
            Haptics::Current().Light();
            PlaySound(AudioId::ApplyRobotItem);
        }
    }
}

void CharacterRobotBehaviour::Reveal(std::size_t group) {
    // From here on the active first slot, not this flag, keeps the group from being scheduled
    // again.
    _revealPending[group] = false;
    if (group >= _assemblyParts.size()) return;
    for (const Ref<GameObject>& part : _assemblyParts[group]) {
        GameObject* slot = part.Get();
        if (slot == nullptr) continue;
        slot->SetActive(true);
        // The list is refilled for each slot and holds plain pointers, so its contents are meant
        // for this pass only.
        _revealEffects.clear();
        slot->GetComponentsInChildren(_revealEffects, true);
        for (ParticleSystem* effect : _revealEffects) effect->Play(false);
    }
}

void CharacterRobotBehaviour::PlayHitEffect() {
    Play(hitEffect.Get());
    HitFlash::Play(gameObject());
}

}  // namespace kestrel
