/*
 * Dresses the character by suit item ids and checks where the pieces, the element and its effects
 * end up. Each test empties the warehouse's suit item templates and registers small ones of its
 * own, so registration has to come before ApplySpecificSuit looks the ids up. The build functions
 * create a DraggableSuitBehaviour root with the pieces below it. Dressing steps are counted as
 * well, because the events mode used here must give none.
 */
#include <string>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/FootBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel::testing {
namespace {

// Every piece uses the same box mesh, so only the name, the order of creation and the Marker
// component can tell one from another.
template <class Marker>
void Piece(const char* name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<MeshRenderer>(Mesh::Box());
    go->AddComponent<Marker>();
}

// Template name, item id metadata and suit id all get the same string. The build function keeps
// its own copy of id, so it stays valid after the caller's string is gone. The pieces argument is
// a plain function pointer, so a lambda passed here must not capture anything.
WarehouseManager::SuitItemTemplate Item(const std::string& id, void (*pieces)(Transform*)) {
    WarehouseManager::SuitItemTemplate t;
    t.name = id;
    t.meta[WarehouseManager::kItemIdMeta] = id;
    t.build = [id, pieces](Transform* parent) {
        GameObject* root = GameObject::Create(id, parent);
        auto* suit = root->AddComponent<DraggableSuitBehaviour>();
        suit->id = id;
        pieces(root->transform());
        return suit;
    };
    return t;
}

// Builds a single ParticleSystem with playOnAwake off, so the effect does not start by itself. The
// name is captured by value for the same reason as the id in Item.
WarehouseManager::EffectTemplate Effect(const std::string& name) {
    WarehouseManager::EffectTemplate t;
    t.name = name;
    t.build = [name](Transform* parent) {
        auto* effect = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        effect->main().playOnAwake = false;
        return effect;
    };
    return t;
}

TEST(CharacterSuitByIdTest, ASuitByIdsIsPutOnWithTheElementsEffects) {
    CharacterRig rig(CharacterRig::Options{.mode = GameMode::EventsSurvival});
    WarehouseManager& warehouse = *rig.game->warehouseManager;
    warehouse.suitItemTemplates.clear();
    ASSERT_TRUE(
        warehouse.RegisterSuitItemTemplate(Item("body_3", [](Transform* t) { Piece<TorsoBehaviour>("Torso", t); })));
    // This item and helmet_3 build a root without pieces, which covers an id that is found but has
    // nothing to put on a slot.
    ASSERT_TRUE(warehouse.RegisterSuitItemTemplate(Item("hands_3", [](Transform*) {})));
    ASSERT_TRUE(warehouse.RegisterSuitItemTemplate(Item("legs_3", [](Transform* t) {
        Piece<FootBehaviour>("FootL", t);
        Piece<FootBehaviour>("FootR", t);
    })));
    ASSERT_TRUE(warehouse.RegisterSuitItemTemplate(Item("helmet_3", [](Transform*) {})));
    ASSERT_TRUE(warehouse.RegisterSuitItemTemplate(Item("element_3", [](Transform* t) {
        GameObject* go = GameObject::Create("Element", t);
        go->AddComponent<MeshRenderer>(Mesh::Sphere());
        // This type is the key under which the burst and trail are registered below, and it is
        // what elementType() must report after dressing.
        go->AddComponent<ElementBehaviour>()->type = ElementType::Lightning;
    })));
    ASSERT_TRUE(warehouse.RegisterAttackEffectTemplate(ElementType::Lightning, Effect("LightningBurst")));
    ASSERT_TRUE(warehouse.RegisterTrailEffectTemplate(ElementType::Lightning, Effect("LightningTrail")));

    CharacterBehaviour* c = rig.character;
    c->ApplySpecificSuit("body_3", "hands_3", "legs_3", "helmet_3", "element_3");
    EXPECT_EQ(c->torsoSlot->transform()->GetChild(0)->gameObject()->name(), "Torso");
    EXPECT_EQ(c->leftFootSlot->transform()->GetChild(0)->gameObject()->name(), "FootL");
    EXPECT_EQ(c->elementType(), ElementType::Lightning);

    ParticleSystem* burst = c->currentAttackEffect();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name(), "LightningBurst");
    // The burst hangs under the model, whereas each trail hangs under its own foot slot.
    EXPECT_EQ(burst->transform()->parent(), c->Model());
    ParticleSystem* left = c->currentAttackTrail(0);
    ParticleSystem* right = c->currentAttackTrail(1);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->transform()->parent(), c->leftFootSlot->transform());
    // The left trail mirrors the right one: its x scale is -1, while the right trail keeps 1 on
    // all axes.
    EXPECT_EQ(left->transform()->localScale(), Vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_EQ(right->transform()->parent(), c->rightFootSlot->transform());
    EXPECT_EQ(right->transform()->localScale(), Vec3(1.0f));
    // The events modes count no dressing steps.
    EXPECT_EQ(rig.dressingSteps, 0);
}

TEST(CharacterSuitByIdTest, AnUnknownIdIsSkippedAndTheRestIsWorn) {
    CharacterRig rig;
    WarehouseManager& warehouse = *rig.game->warehouseManager;
    warehouse.suitItemTemplates.clear();
    ASSERT_TRUE(
        warehouse.RegisterSuitItemTemplate(Item("body_1", [](Transform* t) { Piece<TorsoBehaviour>("Torso", t); })));
    // Only body_1 is registered, so the call has to go on past the ids it cannot find, and the
    // torso still gets exactly one child.
    rig.character->ApplySpecificSuit("body_1", "hands_404", "", "helmet_404", "element_404");
    EXPECT_EQ(rig.character->torsoSlot->transform()->childCount(), 1u);
    EXPECT_EQ(rig.dressingSteps, 1);
}

}  // namespace
}  // namespace kestrel::testing
