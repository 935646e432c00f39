/*
 * Builds the scenery once per test and checks what a colour theme does to it: which group is
 * shown, which material lands in which slot, where the palms stand, how overlapping ground is
 * lowered and how the water moves. Theme makes a config with four easily told colours, and Content
 * lays ground pieces for SetBackground to paint and to place palms by. Marker components on the
 * scenery let the helpers find the renderers of one kind. The order of calls matters, since
 * SetBackground replaces what an earlier call left.
 */
#include <cmath>
#include <vector>

#include "FlowTestSupport.h"
#include "engine/render/Material.h"
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"
#include "game/behaviours/game/scenery/BgCityBehaviour.h"
#include "game/behaviours/game/scenery/BgMountainsBehaviour.h"
#include "game/behaviours/game/scenery/BgPalmBehaviour.h"
#include "game/behaviours/game/scenery/BgPinesBehaviour.h"
#include "game/behaviours/game/scenery/BgSandBehaviour.h"
#include "game/behaviours/game/scenery/BgSkyscraperBehaviour.h"
#include "game/behaviours/game/scenery/BgWaterBehaviour.h"
#include "game/configs/ColorThemeConfigs.h"
#include "game/content/scenery/SceneryContent.h"

namespace kestrel::flowtest {
namespace {

// Each colour differs from the others and from black, so a swapped material or an empty slot shows
// up as a mismatch.
const Color kM1{0.1f, 0.0f, 0.0f, 1.0f}, kM2{0.0f, 0.2f, 0.0f, 1.0f}, kM3{0.0f, 0.0f, 0.3f, 1.0f};
const Color kPlatform{0.4f, 0.4f, 0.4f, 1.0f};

ColorThemeConfig Theme(BackgroundType type) {
    ColorThemeConfig theme;
    theme.name = "test";
    theme.type = type;
    theme.material1.color = kM1;
    theme.material2.color = kM2;
    theme.material3.color = kM3;
    theme.platformMaterial.color = kPlatform;
    return theme;
}

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        background = SceneryContent::Build(nullptr);
        engine.TickFrames(1);
    }
    // In a piece the first number is its z, the second its turn in degrees and the third its x;
    // those left out are zero.
    GameObject* Content(const std::vector<GroundPiece>& grounds) {
        Engine::ConstructionScope scope;
        return BuildLevelContent(nullptr, "Level", grounds, 200.0f)->gameObject();
    }
    // The colours of slot 0 and 1 of every renderer marked with M (black for an empty slot).
    template <class M>
    std::vector<std::pair<Color, Color>> Slots() const {
        std::vector<std::pair<Color, Color>> out;
        for (M* marker : background->gameObject()->GetComponentsInChildren<M>(true)) {
            auto* r = marker->template GetComponent<Renderer>();
            // An empty slot gives a null material, which is reported as black instead of being
            // dereferenced.
            auto s0 = r->sharedMaterial(0), s1 = r->sharedMaterial(1);
            out.emplace_back(s0 ? s0->color() : Colors::Black, s1 ? s1->color() : Colors::Black);
        }
        return out;
    }
    // Pass null for slot1 where the second slot does not matter; it is then not looked at.
    template <class M>
    void ExpectPainted(const Color& slot0, const Color* slot1, const char* what) {
        const auto slots = Slots<M>();
        // Without this check a marker found nowhere would make the loop below pass with nothing
        // tested.
        ASSERT_FALSE(slots.empty()) << what;
        for (const auto& [a, b] : slots) {
            EXPECT_EQ(a, slot0) << what;
            if (slot1 != nullptr) {
                EXPECT_EQ(b, *slot1) << what;
            }
        }
    }
    std::vector<Transform*> Palms() const {
        std::vector<Transform*> out;
        for (const Ref<Transform>& p : background->palms()) {
            // The list may still hold palms that a later SetBackground has marked for destruction.
            // Tests count again without a tick in between, so those must be skipped.
            if (p != nullptr && !p->gameObject()->IsDestroyPending()) out.push_back(p.Get());
        }
        return out;
    }

    Engine engine{5};
    BackgroundBehaviour* background = nullptr;
};

TEST_F(BackgroundTest, EachThemeShowsItsOwnSceneryPaintedWithItsMaterials) {
    struct Case {
        BackgroundType type;
        const char* shown;
    };
    // The text is also the name of the group object, and the loop below compares the two to decide
    // which group should be active.
    const Case cases[] = {{BackgroundType::Water, "Water"},
                          {BackgroundType::Mountains, "Mountains"},
                          {BackgroundType::Sand, "Sand"},
                          {BackgroundType::City, "City"}};
    GameObject* content = Content({{12.0f}, {36.0f}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Hiding first means the active check after SetBackground shows that the call itself
        // switched the scenery on.
        background->HideBackground();
        background->SetBackground(Theme(c.type), content);
        EXPECT_TRUE(background->gameObject()->activeSelf());
        for (const GameObject* group :
             {background->water.Get(), background->mountains.Get(), background->sand.Get(), background->city.Get()}) {
            EXPECT_EQ(group->activeSelf(), group->name() == c.shown) << group->name();
        }
        for (GroundBehaviour* ground : content->GetComponentsInChildren<GroundBehaviour>()) {
            EXPECT_EQ(ground->meshRenderer()->sharedMaterial(0)->color(), kPlatform);
        }
        // The three materials are shared out differently per theme: the city uses two on its
        // blocks and the third on the skyscrapers, while mountains and sand use one for the land
        // and two for the trees.
        switch (c.type) {
            case BackgroundType::Water: ExpectPainted<BgWaterBehaviour>(kM1, &kM1, "water"); break;
            case BackgroundType::Mountains:
                ExpectPainted<BgMountainsBehaviour>(kM1, nullptr, "mountains");
                ExpectPainted<BgPinesBehaviour>(kM2, &kM3, "pines");
                break;
            case BackgroundType::Sand:
                ExpectPainted<BgSandBehaviour>(kM1, nullptr, "dunes");
                ExpectPainted<BgPalmBehaviour>(kM2, &kM3, "palms");
                break;
            case BackgroundType::City:
                ExpectPainted<BgCityBehaviour>(kM1, &kM2, "blocks");
                ExpectPainted<BgSkyscraperBehaviour>(kM3, nullptr, "skyscrapers");
                break;
        }
    }
    background->HideBackground();
    EXPECT_FALSE(background->gameObject()->activeSelf());
}

TEST_F(BackgroundTest, SandLevelsGetAPalmBesideEveryStraightPieceButTheFirst) {
    // Straight pieces at z 12, 36, 60 and 108 (given out of order); the one at 84 is turned.
    GameObject* content = Content({{60.0f}, {12.0f}, {36.0f}, {84.0f, 90.0f}, {108.0f, 0.0f, 2.0f}});
    background->SetBackground(Theme(BackgroundType::Sand), content);
    const std::vector<Transform*> palms = Palms();
    // Five pieces, less the first at z 12 and the turned one at z 84, leave three palms. They are
    // expected in z order although the pieces were given out of order.
    ASSERT_EQ(palms.size(), 3u);
    const float zs[] = {36.0f, 60.0f, 108.0f};
    const float xs[] = {0.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < palms.size(); ++i) {
        const Vec3 p = palms[i]->position();
        EXPECT_FLOAT_EQ(p.z, zs[i]);
        // Measured from the piece's own x, so the last palm is judged around x = 2 and may stand
        // on either side.
        const float offset = std::abs(p.x - xs[i]);
        EXPECT_GE(offset, BackgroundBehaviour::kPalmMinOffset);
        EXPECT_LE(offset, BackgroundBehaviour::kPalmMaxOffset);
        EXPECT_FLOAT_EQ(p.y, -1.5f);  // the template's own height
        const float yaw = palms[i]->eulerAngles().y;
        // The turn is a whole number of degrees, at most 89. The tolerance covers the rounding of
        // reading angles back from a rotation.
        EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);
        EXPECT_LT(yaw, 89.5f);
        EXPECT_EQ(palms[i]->parent(), background->sand->transform());
    }
    // Dressing again replaces the palms instead of adding to them.
    background->SetBackground(Theme(BackgroundType::Sand), content);
    EXPECT_EQ(Palms().size(), 3u);
    // An inactive level (the event arenas) has no ground pieces and gets no palms.
    content->SetActive(false);
    background->SetBackground(Theme(BackgroundType::Sand), content);
    EXPECT_TRUE(Palms().empty());
}

TEST_F(BackgroundTest, ZFightingStepsPiecesDownInZOrderOnEveryCall) {
    GameObject* content = Content({{30.0f}, {10.0f}, {20.0f}});
    std::vector<Transform*> pieces;
    // The list keeps the order in which the pieces were given, z 30, 10, 20, and the indices below
    // rely on that order staying the same after the call.
    for (GroundBehaviour* g : content->GetComponentsInChildren<GroundBehaviour>()) pieces.push_back(g->transform());
    BackgroundBehaviour::FixZFighting(pieces);
    EXPECT_FLOAT_EQ(pieces[1]->position().y, 0.0f);     // z 10
    EXPECT_FLOAT_EQ(pieces[2]->position().y, -0.001f);  // z 20
    EXPECT_FLOAT_EQ(pieces[0]->position().y, -0.002f);  // z 30
    // The step is taken from the present height, so a second call doubles the drop: 0.001 becomes
    // 0.002 for the middle piece and 0.002 becomes 0.004 for the last. The nearest piece stays at
    // 0.
    BackgroundBehaviour::FixZFighting(pieces);
    EXPECT_FLOAT_EQ(pieces[2]->position().y, -0.002f);
    EXPECT_FLOAT_EQ(pieces[0]->position().y, -0.004f);
}

TEST_F(BackgroundTest, WaterDriftsEightMetresInAMinute) {
    // No theme is set here, so the drift does not depend on SetBackground having been called.
    std::vector<BgWaterBehaviour*> water = background->water->GetComponentsInChildren<BgWaterBehaviour>();
    ASSERT_FALSE(water.empty());
    const float start = water[0]->transform()->position().x;
    engine.TickSeconds(30.0f);
    // Half of the minute gives half of the way, 4 of 8 metres, so the speed is even.
    EXPECT_NEAR(water[0]->transform()->position().x - start, 4.0f, 0.05f);
    engine.TickSeconds(40.0f);
    // This is 70 s in. At the same speed the water would have gone about 9.3 m, so the check shows
    // that it does not run on past 8.
    EXPECT_NEAR(water[0]->transform()->position().x - start, 8.0f, 0.01f);
}

}  // namespace
}  // namespace kestrel::flowtest
