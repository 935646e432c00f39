/*
 * Checks the suit content against the shop catalogue: each item needs a template built of the
 * pieces of its department, two icons and, by its number, a look of its own. The templates come
 * from the rig's warehouse and are instantiated here, then searched for marker components that
 * tell what a piece is. The same markers choose the dressing pose, and the VIP marker decides
 * which idle particles may show. Most tests start the rig without the garage, as they need just
 * the warehouse; the idle effect test needs suits standing in slots.
 */
#include <gtest/gtest.h>

#include "GarageRig.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/SpriteRegistry.h"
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
#include "game/behaviours/ui/LobbyNewItemLabelBehaviour.h"
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"
#include "game/behaviours/ui/store/DressingPose.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/VipEffectBehaviour.h"
#include "game/content/suits/SuitLook.h"

namespace kestrel::testing {
namespace {

// Inactive objects count too, so a piece that is present but switched off is still found.
template <class Marker>
std::size_t Count(const GameObject* go) {
    return go->GetComponentsInChildren<Marker>(true).size();
}

// Paired markers come left (-x) first, then right.
template <class Marker>
bool LeftFirst(const GameObject* go) {
    // The size is tested first, so the two pieces are indexed only if there are exactly two. Each
    // x is local, measured from the piece's own parent.
    const auto pieces = go->GetComponentsInChildren<Marker>(true);
    return pieces.size() == 2 && pieces[0]->transform()->localPosition().x < pieces[1]->transform()->localPosition().x;
}

TEST(SuitTemplatesTest, EveryShopItemHasATemplateMadeOfItsDepartmentsPieces) {
    GarageRig rig(GarageRig::Options{.garage = false});
    const ShopItemConfigs& items = ShopItemCatalog::Get();
    // With an empty catalogue the loop would check nothing and the test would pass.
    ASSERT_FALSE(items.configs.empty());
    // The loop finds a template for each item; equal sizes add that, with distinct ids, no
    // template lacks an item.
    EXPECT_EQ(rig.warehouse().SuitItemTemplates().size(), items.configs.size());
    for (const ShopItemConfig& config : items.configs) {
        const auto* itemTemplate = rig.warehouse().FindSuitItemTemplate(config.id);
        ASSERT_NE(itemTemplate, nullptr) << config.id;
        DraggableSuitBehaviour* suit = Instantiate(*itemTemplate);
        ASSERT_NE(suit, nullptr) << config.id;
        const GameObject* go = suit->gameObject();
        EXPECT_EQ(suit->Id(), config.id);
        EXPECT_NE(suit->rewardedButton(), nullptr) << config.id;
        EXPECT_NE(suit->newItemLabel(), nullptr) << config.id;
        // Each item carries the VIP effect, whatever its type. Whether it shows is decided on the
        // suit, as the idle effect test checks.
        EXPECT_EQ(Count<VipEffectBehaviour>(go), 1u) << config.id;
        switch (config.department) {
            case ShopDepartment::Body:
                ASSERT_EQ(Count<TorsoBehaviour>(go), 1u) << config.id;
                EXPECT_EQ(
                    go->GetComponentInChildren<TorsoBehaviour>(true)->GetComponent<MeshRenderer>()->materialCount(),
                    3u);
                break;
            case ShopDepartment::Hands:
                EXPECT_TRUE(LeftFirst<ShoulderBehaviour>(go) && LeftFirst<ElbowBehaviour>(go) &&
                            LeftFirst<HandBehaviour>(go) && LeftFirst<FingersBehaviour>(go))
                    << config.id;
                // Arms make their full turn about x, the items of the other departments about y,
                // which is checked after the switch.
                EXPECT_EQ(suit->rotationVector(), Vec3(360.0f, 0.0f, 0.0f));
                break;
            case ShopDepartment::Legs:
                EXPECT_TRUE(LeftFirst<HipBehaviour>(go) && LeftFirst<KneeBehaviour>(go) && LeftFirst<FootBehaviour>(go))
                    << config.id;
                break;
            case ShopDepartment::Helmet:
                EXPECT_EQ(Count<HelmetBaseBehaviour>(go), 1u) << config.id;
                EXPECT_EQ(Count<HelmetCapBehaviour>(go), 1u) << config.id;
                break;
            case ShopDepartment::Element: {
                const auto* element = go->GetComponentInChildren<ElementBehaviour>(true);
                ASSERT_NE(element, nullptr) << config.id;
                // An item configured without an element type is expected to be a Gem.
                EXPECT_EQ(element->Type(), config.elementType.value_or(ElementType::Gem)) << config.id;
                EXPECT_TRUE(element->activationEffect) << config.id;
                break;
            }
        }
        if (config.department != ShopDepartment::Hands) {
            EXPECT_EQ(suit->rotationVector(), Vec3(0.0f, 360.0f, 0.0f));
        }
        // Removed, with a frame to let that happen, before the next item is made, so the suits of
        // the whole catalogue do not pile up in the scene.
        Object::Destroy(suit->gameObject());
        rig.Frames(1);
    }
}

TEST(SuitTemplatesTest, NeighbouringNumbersDifferInColourAndNumbersTwelveApartInShape) {
    // Numbers 1 to 33 are covered. The loop ends at 32 because it looks one ahead, and the family
    // check ends at n = 21, where n + 12 is 33. Numbers further apart than one may share a colour
    // as far as this test goes.
    for (int n = 1; n < 33; ++n) {
        EXPECT_NE(SuitLook::ForNumber(n).primary, SuitLook::ForNumber(n + 1).primary) << n;
        if (n + 12 <= 33) {
            EXPECT_NE(SuitLook::ForNumber(n).family, SuitLook::ForNumber(n + 12).family) << n;
        }
    }
}

TEST(SuitTemplatesTest, EveryElementHasAnAttackAndATrailEffect) {
    GarageRig rig(GarageRig::Options{.garage = false});
    // The bound is written by hand and covers the values 0 to 16. An element added after them is
    // not checked until it is raised.
    for (int i = 0; i < 17; ++i) {
        const auto element = static_cast<ElementType>(i);
        const auto* attack = rig.warehouse().AttackEffectTemplate(element);
        const auto* trail = rig.warehouse().TrailEffectTemplate(element);
        ASSERT_NE(attack, nullptr) << i;
        ASSERT_NE(trail, nullptr) << i;
        ParticleSystem* a = Instantiate(*attack);
        ParticleSystem* t = Instantiate(*trail);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Color(a->main().startColor.a), SuitLook::ElementColor(element)) << i;
        EXPECT_FALSE(a->isPlaying()) << "an attack effect waits for the attack";
    }
}

TEST(SuitTemplatesTest, EveryItemHasASmallAndABigIcon) {
    GarageRig rig(GarageRig::Options{.garage = false});
    const SpriteRegistry& sprites = SpriteRegistry::Current();
    for (const ShopItemConfig& config : ShopItemCatalog::Get().configs) {
        const SpriteDesc* small = sprites.Find(config.icon);
        const SpriteDesc* big = sprites.Find(config.bigIcon);
        ASSERT_NE(small, nullptr) << config.icon;
        ASSERT_NE(big, nullptr) << config.bigIcon;
        // The small icon shows the item's number as text, so number 12 must give the glyph "12".
        EXPECT_EQ(small->glyph, std::to_string(config.number));
        EXPECT_GT(big->nativeSize.x, small->nativeSize.x);
    }
}

TEST(DressingPoseTest, ThePiecesOfTheSuitChooseThePose) {
    GarageRig rig(GarageRig::Options{.garage = false});
    struct Case {
        const char* id;
        float scale;
        Vec3 target;
    };
    const Case cases[] = {
        {"body_3", 1.7f, {0.0f, 1.7f, -1.58f}},      {"legs_3", 1.25f, {0.0f, 1.5f, -2.0f}},
        {"helmet_3", 1.1f, {0.0f, 1.93f, -1.24f}},   {"hands_3", 1.25f, {0.0f, 1.7f, -1.54f}},
        {"element_3", 0.75f, {0.0f, 1.79f, -1.48f}},
    };
    for (const Case& c : cases) {
        DraggableSuitBehaviour* suit = Instantiate(*rig.warehouse().FindSuitItemTemplate(c.id));
        // Compares scale and target together. Legs and hands share the scale 1.25, so the scale
        // alone would not tell them apart.
        EXPECT_EQ(DressingPose::For(*suit->gameObject()), (DressingPose{c.scale, c.target})) << c.id;
    }
    // A later row wins: an item with both a foot and an elbow is posed as hands.
    GameObject* mixed = GameObject::Create("Mixed");
    GameObject::Create("Foot", mixed->transform())->AddComponent<FootBehaviour>();
    GameObject::Create("Elbow", mixed->transform())->AddComponent<ElbowBehaviour>();
    EXPECT_EQ(DressingPose::For(*mixed).scale, 1.25f);
    // This is the check that decides: the target is that of hands, at height 1.7, where legs would
    // give 1.5.
    EXPECT_EQ(DressingPose::For(*mixed).target, Vec3(0.0f, 1.7f, -1.54f));
}

TEST(SuitIdleEffectTest, VipItemsShowOnlyTheVipEffectOthersEverythingElse) {
    GarageRig rig;
    // One item of each kind: body_1 is not VIP, body_5 is.
    for (const char* id : {"body_1", "body_5"}) {
        DraggableSuitBehaviour* suit = rig.Suit(id);
        ASSERT_NE(suit, nullptr);
        const bool vip = suit->itemType() == ShopItemType::Vip;
        for (ParticleSystem* system : suit->idleEffect->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            // The root system is the parent of both groups and belongs to neither, so it is left
            // out.
            if (system == suit->idleEffect.Get()) continue;
            const bool vipPart = system->GetComponentInParent<VipEffectBehaviour>(true) != nullptr;
            // For a VIP suit the particles below the VIP effect must be on and the others off; for
            // any other suit it is the reverse. The state in the hierarchy is read because a whole
            // group may be switched off at its parent.
            EXPECT_EQ(system->gameObject()->activeInHierarchy(), vip == vipPart) << id << " " << system->name();
        }
    }
}

}  // namespace
}  // namespace kestrel::testing
