/*
 * Builds a garage and its door by hand and checks how they react to the GameModeChanged and
 * SuitEngaged events. The tests raise events through the rig and read the result back from
 * environments, material colours and the door's label. The level number on the sign comes from the
 * rig's data, so it has to be stored before the mode event that should show it. The last test
 * checks that a destroyed garage gives up its subscriptions.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace kestrel::testing {
namespace {

// Makes a scene root with the given number of material slots. Each slot gets a material from its
// own Create call, so a test can see which slot was coloured.
MeshRenderer* Renderer(const char* name, int materials) {
    GameObject* go = GameObject::Create(name);
    auto* renderer = go->AddComponent<MeshRenderer>(Mesh::Box());
    std::vector<std::shared_ptr<Material>> slots;
    for (int i = 0; i < materials; ++i) slots.push_back(Material::Create(name));
    renderer->SetSharedMaterials(slots);
    return renderer;
}

// The rig is a member, so it exists before SetUp builds the garage. The two plain pointers refer
// to components on scene objects, which the fixture does not delete.
class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level is stored before the garage is built, because the first test expects "Level 7"
        // after one frame without any mode event.
        rig.data().SetCurrentLevel(7);
        // The scope lasts until SetUp returns, so the components are added and their fields filled
        // within one construction step.
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("Garage");
        garage = root->AddComponent<GarageBehaviour>();
        garage->classicModeEnvironment = GameObject::Create("Classic", root->transform());
        garage->pvpModeEnvironment = GameObject::Create("Pvp", root->transform());
        garage->tableMeshRenderer = Renderer("Table", 1);
        garage->floorRenderers = {Renderer("Floor1", 1), Renderer("Floor2", 1)};
        GameObject* doorObject = GameObject::Create("Door", root->transform());
        door = doorObject->AddComponent<GarageDoorBehaviour>();
        GameObject* labelObject = GameObject::Create("Label", doorObject->transform());
        RectTransform::Ensure(labelObject);
        door->levelLabel = labelObject->AddComponent<kestrel::Label>();
        // Each panel has two materials, because the door gives slot 0 and slot 1 different
        // colours.
        door->meshRenderers = {Renderer("Panel1", 2), Renderer("Panel2", 2)};
        garage->garageDoorBehaviour = door;
    }

    static Color ColorOf(const Ref<MeshRenderer>& renderer, std::size_t slot = 0) {
        return renderer->sharedMaterial(slot)->color();
    }
    std::string LabelText() const { return door->levelLabel->text(); }

    CharacterRig rig;
    GarageBehaviour* garage = nullptr;
    GarageDoorBehaviour* door = nullptr;
};

TEST_F(GarageTest, TheGarageAndItsDoorDressForTheMode) {
    rig.Frames(1);
    EXPECT_EQ(LabelText(), "Level 7");

    rig.events().RaiseGameModeChanged(GameMode::PvP);
    EXPECT_FALSE(garage->classicModeEnvironment->activeSelf());
    EXPECT_TRUE(garage->pvpModeEnvironment->activeSelf());
    EXPECT_EQ(ColorOf(garage->tableMeshRenderer), GarageBehaviour::kPvpTableColor);
    for (const auto& floor : garage->floorRenderers) EXPECT_EQ(ColorOf(floor), GarageBehaviour::kPvpFloorColor);
    EXPECT_EQ(LabelText(), "PvP Arena");
    for (const auto& panel : door->meshRenderers) {
        EXPECT_EQ(ColorOf(panel, 0), GarageDoorBehaviour::kPvpColor0);
        EXPECT_EQ(ColorOf(panel, 1), GarageDoorBehaviour::kPvpColor1);
    }

    // The events modes leave the garage as it is.
    rig.events().RaiseGameModeChanged(GameMode::EventsSurvival);
    EXPECT_EQ(LabelText(), "PvP Arena");
    EXPECT_TRUE(garage->pvpModeEnvironment->activeSelf());

    // Changing the level before raising the mode shows that the sign reads the number afresh; a
    // kept text would still say 7.
    rig.data().SetCurrentLevel(8);
    rig.events().RaiseGameModeChanged(GameMode::Battle);
    EXPECT_TRUE(garage->classicModeEnvironment->activeSelf());
    EXPECT_FALSE(garage->pvpModeEnvironment->activeSelf());
    EXPECT_EQ(ColorOf(garage->tableMeshRenderer), GarageBehaviour::kBattleTableColor);
    for (const auto& floor : garage->floorRenderers) EXPECT_EQ(ColorOf(floor), GarageBehaviour::kBattleFloorColor);
    EXPECT_EQ(LabelText(), "Level 8");
    for (const auto& panel : door->meshRenderers) {
        EXPECT_EQ(ColorOf(panel, 0), GarageDoorBehaviour::kBattleColor0);
        EXPECT_EQ(ColorOf(panel, 1), GarageDoorBehaviour::kBattleColor1);
    }
}

// The hangar's longer name takes a smaller size, and its sign fades out once the suit is
// engaged, making way for the arena's countdown; the classic sign stays for the walk-out.
TEST_F(GarageTest, TheHangarSignShrinksAndFadesWhenTheSuitIsEngaged) {
    // This is the size the sign must return to. It is set before the first frame and compared
    // again after the switch back to Battle.
    door->levelLabel->SetFontSize(36);
    rig.Frames(1);
    rig.events().RaiseSuitEngaged();
    rig.Frames(30);
    EXPECT_FLOAT_EQ(door->levelLabel->color().a, 1.0f);

    rig.events().RaiseGameModeChanged(GameMode::PvP);
    EXPECT_LT(door->levelLabel->fontSize(), 36);
    rig.events().RaiseSuitEngaged();
    // The fade time is turned into frames at 60 per second. The cast drops any fraction, so two
    // extra frames make sure the fade has ended.
    rig.Frames(static_cast<int>(GarageDoorBehaviour::kSignFadeSeconds * 60.0f) + 2);
    EXPECT_FLOAT_EQ(door->levelLabel->color().a, 0.0f);

    rig.events().RaiseGameModeChanged(GameMode::Battle);
    EXPECT_EQ(door->levelLabel->fontSize(), 36);
}

TEST_F(GarageTest, ADestroyedGarageLeavesNoHandlerBehind) {
    // The counts may include other subscribers, so the test compares with the numbers taken
    // beforehand. Exactly one handler per event must go, although the door is destroyed along with
    // the garage.
    const std::size_t before = rig.events().GameModeChanged.SubscriberCount();
    const std::size_t engaged = rig.events().SuitEngaged.SubscriberCount();
    Object::Destroy(garage->gameObject());
    // The frame gives the destruction time to be carried out before the counts are read.
    rig.Frames(1);
    EXPECT_EQ(rig.events().GameModeChanged.SubscriberCount(), before - 1);
    EXPECT_EQ(rig.events().SuitEngaged.SubscriberCount(), engaged - 1);
    // A handler left behind would run here on a destroyed garage.
    rig.events().RaiseGameModeChanged(GameMode::PvP);
}

}  // namespace
}  // namespace kestrel::testing
