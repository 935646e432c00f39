/*
 * Checks how suit items are put on a character, and how lost pieces are brought back. ItemBuilder
 * makes an item shell whose pieces carry marker components; ApplySuitItem receives the shell with
 * its id, and the tests then look at the slots, the underwear material, the effects, the vibration
 * and the count of dressing steps. Worn pieces are found as children of their slot object. The
 * repair tests work on the slots themselves: a lost piece is a slot switched off, and repairing
 * switches it on again.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/behaviours/game/suit_parts/ElbowBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/FingersBehaviour.h"
#include "game/behaviours/game/suit_parts/FootBehaviour.h"
#include "game/behaviours/game/suit_parts/HandBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetBaseBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetCapBehaviour.h"
#include "game/behaviours/game/suit_parts/HipBehaviour.h"
#include "game/behaviours/game/suit_parts/KneeBehaviour.h"
#include "game/behaviours/game/suit_parts/ShoulderBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"

namespace kestrel::testing {
namespace {

// An item shell with marked pieces, each a small box named after its marker and index.
class ItemBuilder {
public:
    // The shell stands away from the origin, so a piece that kept its old world position would
    // show up in the transform checks.
    explicit ItemBuilder(const std::string& name) {
        Engine::ConstructionScope scope;
        root = GameObject::Create(name);
        root->transform()->SetPosition(Vec3(3.0f, 1.0f, 2.0f));
    }
    // Offset and scale are deliberately not neutral: a piece moved to a slot must end at position
    // 0 and scale 1, which proves that dressing resets them. Materials are named by index, such as
    // "Torso_m0" and "Torso_m1". With a count of 0 the renderer gets an empty list.
    template <class Marker>
    GameObject* Piece(const std::string& name, int materials = 1) {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create(name, root->transform());
        go->transform()->SetLocalPosition(Vec3(0.3f, 0.2f, 0.1f));
        go->transform()->SetLocalScale(Vec3(2.0f));
        auto* renderer = go->AddComponent<MeshRenderer>(Mesh::Box());
        std::vector<std::shared_ptr<Material>> slots;
        for (int i = 0; i < materials; ++i) slots.push_back(Material::Create(name + "_m" + std::to_string(i)));
        renderer->SetSharedMaterials(slots);
        go->AddComponent<Marker>();
        return go;
    }
    // Both pieces carry the same marker and nothing sets a side on it, so they differ only in name
    // and in order of creation, left before right. Keep that order: the tests expect the "L" piece
    // in the left slot.
    template <class Marker>
    void Pair(const std::string& name) {
        Piece<Marker>(name + "L");
        Piece<Marker>(name + "R");
    }
    GameObject* root = nullptr;
};

// Looks at the first child only and gives null for an empty slot; a second piece in the same slot
// has to be caught by a child count.
GameObject* Worn(GameObject* slot) {
    return slot->transform()->childCount() > 0 ? slot->transform()->GetChild(0)->gameObject() : nullptr;
}

// An empty slot gives an empty name, so a comparison fails with a readable message instead of a
// null access.
std::string WornName(const Ref<GameObject>& slot) {
    GameObject* piece = Worn(slot.Get());
    return piece != nullptr ? piece->name() : "";
}

// The position inside the id does not decide: "helmet_body" is Body although helmet is written
// first, and "element_hands" is Hands. An id that holds no department name, the empty one
// included, gives no value.
TEST(SuitSlotsTest, TheDepartmentIsTheFirstNameFoundInTableOrder) {
    struct Case {
        const char* id;
        std::optional<ShopDepartment> department;
    };
    const Case cases[] = {
        {"body_3", ShopDepartment::Body},
        {"hands_12", ShopDepartment::Hands},
        {"legs_1", ShopDepartment::Legs},
        {"helmet_30", ShopDepartment::Helmet},
        {"element_5", ShopDepartment::Element},
        {"helmet_body", ShopDepartment::Body},
        {"element_hands", ShopDepartment::Hands},
        {"legs_helmet", ShopDepartment::Legs},
        {"shoes_1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SuitSlots::DepartmentOf(c.id), c.department) << c.id;
}

TEST(CharacterDressingTest, EveryMarkedPieceGoesOntoItsSlot) {
    CharacterRig rig;
    CharacterBehaviour* character = rig.character;

    ItemBuilder hands("hands_2");
    hands.Pair<FingersBehaviour>("Fingers");
    hands.Pair<HandBehaviour>("Hand");
    hands.Pair<ElbowBehaviour>("Elbow");
    hands.Pair<ShoulderBehaviour>("Shoulder");
    // Dressing works on the finished shell, so every piece is added before this call.
    character->ApplySuitItem(hands.root, "hands_2");

    ItemBuilder legs("legs_4");
    legs.Pair<HipBehaviour>("Hip");
    legs.Pair<KneeBehaviour>("Knee");
    legs.Pair<FootBehaviour>("Foot");
    character->ApplySuitItem(legs.root, "legs_4");

    ItemBuilder helmet("helmet_1");
    helmet.Piece<HelmetBaseBehaviour>("Base");
    helmet.Piece<HelmetCapBehaviour>("Cap");
    helmet.Piece<HelmetBaseBehaviour>("SecondBase");
    character->ApplySuitItem(helmet.root, "helmet_1");

    ItemBuilder body("body_5");
    body.Piece<TorsoBehaviour>("Torso");
    character->ApplySuitItem(body.root, "body_5");

    // Holds pointers to the slot references, not to the pieces, so that each row can name its slot
    // next to the piece expected in it.
    const std::pair<const Ref<GameObject>*, const char*> expected[] = {
        {&character->leftFingersSlot, "FingersL"},
        {&character->rightFingersSlot, "FingersR"},
        {&character->leftHandSlot, "HandL"},
        {&character->rightHandSlot, "HandR"},
        {&character->leftElbowSlot, "ElbowL"},
        {&character->rightElbowSlot, "ElbowR"},
        {&character->leftShoulderSlot, "ShoulderL"},
        {&character->rightShoulderSlot, "ShoulderR"},
        {&character->leftHipSlot, "HipL"},
        {&character->rightHipSlot, "HipR"},
        {&character->leftKneeSlot, "KneeL"},
        {&character->rightKneeSlot, "KneeR"},
        {&character->leftFootSlot, "FootL"},
        {&character->rightFootSlot, "FootR"},
        {&character->helmetSlot, "Base"},
        {&character->helmetCapSlot, "Cap"},
        {&character->torsoSlot, "Torso"},
    };
    for (const auto& [slot, name] : expected) {
        EXPECT_EQ(WornName(*slot), name) << name;
        GameObject* piece = Worn(slot->Get());
        // Stops here on an empty slot, because the next lines use the piece.
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->transform()->localPosition(), Vec3(0.0f)) << name;
        EXPECT_EQ(piece->transform()->localScale(), Vec3(1.0f)) << name;
        EXPECT_EQ(piece->transform()->localEulerAngles(), Vec3(0.0f)) << name;
    }
    // Only the first helmet base is used; the rest goes with the shell.
    EXPECT_EQ(character->helmetSlot->transform()->childCount(), 1u);
    // One step for each item, not for each piece: hands, legs, helmet and body make 4.
    EXPECT_EQ(rig.dressingSteps, 4);
    EXPECT_TRUE(character->activationEffectHands->isPlaying());
    EXPECT_TRUE(character->activationEffectLegs->isPlaying());
    EXPECT_TRUE(character->activationEffectHelmet->isPlaying());
    EXPECT_TRUE(character->activationEffectTorso->isPlaying());

    // The shells go three seconds later; the pieces stay.
    const Ref<GameObject> shell(helmet.root);
    rig.Seconds(2.9f);
    EXPECT_TRUE(shell);
    rig.Seconds(0.2f);
    EXPECT_FALSE(shell);
    EXPECT_EQ(WornName(character->helmetSlot), "Base");
}

TEST(CharacterDressingTest, AnItemWithoutTheEffectsPiecesCountsAStepButShowsNoEffect) {
    CharacterRig rig;
    CharacterBehaviour* character = rig.character;
    ItemBuilder hands("hands_9");
    // Elbows alone are put on but do not set off the hands effect, unlike the full set of hand
    // pieces in the test above.
    hands.Pair<ElbowBehaviour>("Elbow");
    character->ApplySuitItem(hands.root, "hands_9");
    EXPECT_FALSE(character->activationEffectHands->isPlaying());
    EXPECT_EQ(WornName(character->leftElbowSlot), "ElbowL");

    ItemBuilder empty("gloves");
    // The piece is a valid hand; only the id decides that it is not moved, since "gloves" contains
    // no department name.
    empty.Piece<HandBehaviour>("Hand");
    character->ApplySuitItem(empty.root, "gloves");
    // No department: nothing moves, yet the step is counted.
    EXPECT_EQ(character->leftHandSlot->transform()->childCount(), 0u);
    EXPECT_EQ(rig.dressingSteps, 2);
}

TEST(CharacterDressingTest, TheEventsModesDressSilentlyButShowTheEffects) {
    // A new rig for each mode keeps steps, vibration and effects of the first from counting in the
    // second.
    for (GameMode mode : {GameMode::EventsSurvival, GameMode::EventsDontDie}) {
        CharacterRig rig(CharacterRig::Options{.mode = mode});
        ItemBuilder legs("legs_2");
        legs.Pair<FootBehaviour>("Foot");
        rig.character->ApplySuitItem(legs.root, "legs_2");
        EXPECT_EQ(rig.dressingSteps, 0);
        EXPECT_EQ(rig.haptics->total(), 0);
        EXPECT_TRUE(rig.character->activationEffectLegs->isPlaying());
    }
}

// The piece still reaches its slot; what a bot leaves out is the feedback. The element test below
// shows the exception, where the effect is the item's visible form and plays for a bot too.
TEST(CharacterDressingTest, ABotDressesWithoutEffectsStepsOrVibration) {
    CharacterRig rig(CharacterRig::Options{.isBot = true});
    ItemBuilder body("body_1");
    body.Piece<TorsoBehaviour>("Torso");
    rig.character->ApplySuitItem(body.root, "body_1");
    EXPECT_EQ(WornName(rig.character->torsoSlot), "Torso");
    EXPECT_EQ(rig.dressingSteps, 0);
    EXPECT_FALSE(rig.character->activationEffectTorso->isPlaying());
}

TEST(CharacterDressingTest, TheElementShowsAsItsEffectAndSetsTheElementType) {
    CharacterRig rig(CharacterRig::Options{.isBot = true});
    ItemBuilder element("element_3");
    GameObject* piece = element.Piece<ElementBehaviour>("Element");
    ElementBehaviour* marker = piece->GetComponent<ElementBehaviour>();
    // Must be set before dressing, because the character's element type is expected to come from
    // this marker.
    marker->type = ElementType::Ice;
    {
        Engine::ConstructionScope scope;
        GameObject* effectObject = GameObject::Create("ActivationEffect", piece->transform());
        auto* effect = effectObject->AddComponent<ParticleSystem>();
        // Without this the effect could start by itself, and the check at the end would not show
        // that dressing started it.
        effect->main().playOnAwake = false;
        marker->activationEffect = effect;
    }
    rig.character->ApplySuitItem(element.root, "element_3");
    EXPECT_EQ(WornName(rig.character->elementSlot), "Element");
    EXPECT_EQ(rig.character->elementType(), ElementType::Ice);
    // The piece sits in the slot but its own mesh is hidden, leaving the effect as what is seen.
    EXPECT_FALSE(piece->GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(marker->activationEffect->isPlaying());
}

TEST(CharacterDressingTest, TheUnderwearTakesTheTorsoMaterialTheItemNames) {
    struct Case {
        const char* id;
        // How many materials the torso piece carries, which limits the index that can be used.
        int materials;
        // Index into the torso's materials, or -1 for the body's own recoloured one.
        int chosen;
        // Read only when the chosen index is -1.
        Color color = Colors::White;
    };
    // The same id can give different results: "body_8" takes material 1 when there are two, but
    // material 0 when there is only one. Likewise "body_2" takes index 2 of three, while "body_3"
    // with two materials has no index 2 and stays at 0.
    const Case cases[] = {
        {"body_1", 3, 0},
        {"body_2", 3, 2},
        {"body_12", 3, 2},
        // Too few materials for the m[2] list: material 0 stays.
        {"body_3", 2, 0},
        {"body_8", 2, 1},
        {"body_26", 3, 1},
        {"body_8", 1, 0},
        {"body_30", 2, -1, Color(0.44f, 0.44f, 0.6f, 1.0f)},
        {"body_31", 1, -1, Color(0.43f, 0.266f, 0.16f, 1.0f)},
        {"body_32", 3, -1, Color(0.47f, 0.0f, 0.06f, 1.0f)},
    };
    for (const Case& c : cases) {
        CharacterRig rig;
        SkinnedMeshRenderer* body = rig.character->skinnedMeshRenderer.Get();
        // Slot 0 is the skin and slot 1 the underwear. The skin is remembered here to show that
        // dressing leaves it alone.
        const std::shared_ptr<Material> skin = body->sharedMaterial(0);
        ItemBuilder item(c.id);
        GameObject* torso = item.Piece<TorsoBehaviour>("Torso", c.materials);
        // A copy of the list taken before dressing, so the comparison below is against the
        // materials the item came with. Shared pointers are compared, so the very same material
        // object is required.
        const auto torsoMaterials = torso->GetComponent<MeshRenderer>()->sharedMaterials();
        rig.character->ApplySuitItem(item.root, c.id);
        ASSERT_EQ(body->materialCount(), 2u) << c.id;
        EXPECT_EQ(body->sharedMaterial(0), skin) << c.id;
        if (c.chosen >= 0) {
            EXPECT_EQ(body->sharedMaterial(1), torsoMaterials[c.chosen]) << c.id << " with " << c.materials;
        } else {
            // Only the colour can be checked here, as the expected material is not one from the
            // torso's list.
            EXPECT_EQ(body->sharedMaterial(1)->color(), c.color) << c.id;
        }
    }
}

TEST(CharacterDressingTest, ATorsoWithoutMaterialsKeepsTheUnderwear) {
    CharacterRig rig;
    SkinnedMeshRenderer* body = rig.character->skinnedMeshRenderer.Get();
    // Remembered before dressing: with an empty list there is no material 0 to fall back on, so
    // the same object must still be in place afterwards.
    const std::shared_ptr<Material> underwear = body->sharedMaterial(1);
    ItemBuilder item("body_4");
    item.Piece<TorsoBehaviour>("Torso", 0);
    rig.character->ApplySuitItem(item.root, "body_4");
    EXPECT_EQ(body->sharedMaterial(1), underwear);
}

class CharacterRepairTest : public ::testing::Test {
protected:
    // Loses pieces as combat does: front of the throw order first, with companions.
    void Lose(int count) {
        // The count must not exceed the length of the throw order, as it is used as an index
        // without a check. The slot object is switched off and keeps its piece, which is what lets
        // a repair bring it back.
        const auto& order = SuitSlots::ThrowOrder();
        for (int i = 0; i < count; ++i) {
            rig.character->Slot(order[i])->SetActive(false);
            if (auto companion = SuitSlots::Companion(order[i])) rig.character->Slot(*companion)->SetActive(false);
        }
    }
    // Reads the slot's own flag and not that of its parents.
    bool Active(const Ref<GameObject>& slot) const { return slot->activeSelf(); }

    CharacterRig rig;
};

TEST_F(CharacterRepairTest, EachWrenchBringsBackTheLastPieceLost) {
    CharacterBehaviour* c = rig.character;
    Lose(3);  // helmet (and cap), left hand (and fingers), left elbow
    rig.Seconds(0.5f);
    // Repairs run against the throw order: the elbow was lost last and returns first, then the
    // hand together with its fingers. The helmet was lost first, so two wrenches do not reach it.
    c->RepairSuitPart();
    EXPECT_TRUE(Active(c->leftElbowSlot));
    EXPECT_FALSE(Active(c->leftHandSlot));
    rig.Seconds(0.5f);
    c->RepairSuitPart();
    EXPECT_TRUE(Active(c->leftHandSlot));
    EXPECT_TRUE(Active(c->leftFingersSlot));
    EXPECT_FALSE(Active(c->helmetSlot));
    EXPECT_FALSE(Active(c->helmetCapSlot));
    EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light), 2);
}

TEST_F(CharacterRepairTest, AWrenchOnAFullSuitOnlyFlashesAndVibrates) {
    CharacterBehaviour* c = rig.character;
    rig.Seconds(0.5f);
    c->RepairSuitPart();
    // No slot was lost, so this shows that the repair leaves a complete suit complete.
    for (SuitSlot slot : SuitSlots::ThrowOrder()) EXPECT_TRUE(c->Slot(slot)->activeSelf());
    EXPECT_TRUE(c->pickupWrenchEffect->isPlaying());
    EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light), 1);
}

TEST_F(CharacterRepairTest, TheWholeSuitComesBackButTheElementIsLeftAlone) {
    CharacterBehaviour* c = rig.character;
    Lose(static_cast<int>(SuitSlots::kThrowableCount));
    // The element is not part of the throw order, so Lose did not touch it and it is switched off
    // by hand.
    c->elementSlot->SetActive(false);
    c->RepairWholeSuit();
    for (SuitSlot slot : SuitSlots::ThrowOrder()) EXPECT_TRUE(c->Slot(slot)->activeSelf());
    // Fingers and cap are companions that went with their main pieces, so they are checked
    // separately from the throw order.
    EXPECT_TRUE(Active(c->leftFingersSlot));
    EXPECT_TRUE(Active(c->rightFingersSlot));
    EXPECT_TRUE(Active(c->helmetCapSlot));
    EXPECT_FALSE(Active(c->elementSlot));
}

}  // namespace
}  // namespace kestrel::testing
