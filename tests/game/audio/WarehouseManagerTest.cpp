/*
 * Checks the two kinds of template a WarehouseManager keeps: suit items found by exact id, and
 * attack and trail effects found by element type. Item and Effect make templates whose build
 * functions return null, so no real suit or particle system is needed. The fixture counts log
 * messages above Info level, which lets the tests tell a refused registration, which is reported,
 * from a failed lookup, which is silent.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {
namespace {

// An empty id leaves the meta entry out altogether, giving a template without an id. The counter
// is held by pointer and goes up on each build, so it has to outlive the template's last use.
WarehouseManager::SuitItemTemplate Item(const std::string& id, int* built = nullptr) {
    WarehouseManager::SuitItemTemplate t;
    t.name = "Suit_" + id;
    if (!id.empty()) t.meta[WarehouseManager::kItemIdMeta] = id;
    t.build = [built](Transform*) {
        if (built != nullptr) ++*built;
        return static_cast<DraggableSuitBehaviour*>(nullptr);
    };
    return t;
}

WarehouseManager::EffectTemplate Effect(const std::string& name) {
    WarehouseManager::EffectTemplate t;
    t.name = name;
    t.build = [](Transform*) { return static_cast<ParticleSystem*>(nullptr); };
    return t;
}

class WarehouseManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the warehouse is created, so a warning raised during its creation would
        // be counted too.
        Log::SetSink([this](LogLevel level, const std::string&) {
            if (level != LogLevel::Info) ++warnings;
        });
        warehouse = GameObject::Create("GameManager")->AddComponent<WarehouseManager>();
    }
    // The sink holds this fixture's pointer and must not stay installed after the fixture is
    // destroyed.
    void TearDown() override { Log::SetSink(nullptr); }

    Engine engine{1};
    WarehouseManager* warehouse = nullptr;
    int warnings = 0;
};

TEST_F(WarehouseManagerTest, AnEmptyWarehouseFindsNothing) {
    EXPECT_TRUE(warehouse->SuitItemTemplates().empty());
    EXPECT_EQ(warehouse->FindSuitItemTemplate("body_1"), nullptr);
    EXPECT_EQ(warehouse->FindSuitItemTemplate(""), nullptr);
    EXPECT_EQ(warehouse->AttackEffectTemplate(ElementType::Fire), nullptr);
    EXPECT_EQ(warehouse->TrailEffectTemplate(ElementType::TwentyTwo), nullptr);
    EXPECT_EQ(warnings, 0);
}

TEST_F(WarehouseManagerTest, SuitItemsAreFoundByExactIdAndTheFirstRegistrationStays) {
    int firstBuilt = 0;
    EXPECT_TRUE(warehouse->RegisterSuitItemTemplate(Item("body_1", &firstBuilt)));
    EXPECT_TRUE(warehouse->RegisterSuitItemTemplate(Item("body_10")));
    EXPECT_FALSE(warehouse->RegisterSuitItemTemplate(Item("body_1")));
    EXPECT_FALSE(warehouse->RegisterSuitItemTemplate(Item("")));
    WarehouseManager::SuitItemTemplate noBuilder;
    noBuilder.meta[WarehouseManager::kItemIdMeta] = "legs_2";
    EXPECT_FALSE(warehouse->RegisterSuitItemTemplate(noBuilder));
    // One warning for each refusal: the repeated "body_1", the item without an id and the item
    // without a build function.
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(warehouse->SuitItemTemplates().size(), 2u);

    const auto* found = warehouse->FindSuitItemTemplate("body_1");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(WarehouseManager::ItemId(*found), "body_1");
    // Building shows which "body_1" was kept. Only the first one was given the counter, so a count
    // of 1 means the repeat did not replace it.
    Instantiate(*found);
    EXPECT_EQ(firstBuilt, 1);
    EXPECT_EQ(WarehouseManager::ItemId(*warehouse->FindSuitItemTemplate("body_10")), "body_10");
    // Near misses: a prefix, a longer id, a different capital, and the id whose registration was
    // refused.
    for (const char* missing : {"body_", "body_100", "Body_1", "legs_2"}) {
        EXPECT_EQ(warehouse->FindSuitItemTemplate(missing), nullptr) << missing;
    }
}

TEST_F(WarehouseManagerTest, EffectsAreIndexedByElementAndGapsReadAsMissing) {
    EXPECT_TRUE(warehouse->RegisterAttackEffectTemplate(ElementType::Ice, Effect("IceAttack")));
    EXPECT_TRUE(warehouse->RegisterTrailEffectTemplate(ElementType::Gem, Effect("GemTrail")));
    // One registration gives four entries, so the list holds gaps that a lookup has to report as
    // null.
    EXPECT_EQ(warehouse->AttackEffectTemplates().size(), 4u);
    ASSERT_NE(warehouse->AttackEffectTemplate(ElementType::Ice), nullptr);
    EXPECT_EQ(warehouse->AttackEffectTemplate(ElementType::Ice)->name, "IceAttack");
    // Gem was registered as a trail only; the attack and trail lists do not share entries.
    EXPECT_EQ(warehouse->AttackEffectTemplate(ElementType::Gem), nullptr);
    EXPECT_EQ(warehouse->AttackEffectTemplate(ElementType::Five), nullptr);
    EXPECT_EQ(warehouse->TrailEffectTemplate(ElementType::Gem)->name, "GemTrail");
    EXPECT_EQ(warehouse->TrailEffectTemplate(ElementType::Ice), nullptr);

    // Unlike suit items, a second effect for the same element replaces the first, and does so
    // without a warning.
    EXPECT_TRUE(warehouse->RegisterAttackEffectTemplate(ElementType::Ice, Effect("IceAttack2")));
    EXPECT_EQ(warehouse->AttackEffectTemplate(ElementType::Ice)->name, "IceAttack2");

    EXPECT_FALSE(warehouse->RegisterAttackEffectTemplate(static_cast<ElementType>(40), Effect("Odd")));
    EXPECT_FALSE(warehouse->RegisterTrailEffectTemplate(ElementType::Fire, WarehouseManager::EffectTemplate{}));
    EXPECT_EQ(warehouse->AttackEffectTemplate(static_cast<ElementType>(-1)), nullptr);
    EXPECT_EQ(warehouse->AttackEffectTemplate(static_cast<ElementType>(40)), nullptr);
    // The two refused registrations account for both warnings. Looking up elements -1 and 40
    // returns null and adds none.
    EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace kestrel
