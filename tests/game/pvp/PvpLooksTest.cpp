// How the PvP arena reads: rivals in the hostile colour family, flags drawn with their
// shapes, name plates kept on screen and apart.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../flow/FlowTestSupport.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/CharacterBot.h"
#include "game/behaviours/game/character/RivalColors.h"
#include "game/behaviours/game/pvp/NamePlatesBehaviour.h"
#include "game/behaviours/game/pvp/PvpArenaBehaviour.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/utils/UiFactory.h"

namespace kestrel::flowtest {
namespace {

// Red-magenta to purple: green is the weakest channel and the colour is no brighter than the
// family's brightest.
void ExpectHostile(const Color& c, const std::string& what) {
    EXPECT_LT(c.g, c.r) << what;
    EXPECT_LT(c.g, c.b) << what;
    EXPECT_LE(std::max({c.r, c.g, c.b}), 0.8f) << what;
}

// Six inputs, white and black among them, go through RivalColor, and each result has to pass
// ExpectHostile whatever its source hue. Green and yellow therefore have to lose their strong
// green channel.
TEST(RivalColorsTest, EveryColourFallsIntoTheFamilyAndKeepsItsContrast) {
    struct Case {
        const char* name;
        Color own;
    };
    const Case cases[] = {
        {"white", Color(1.0f, 1.0f, 1.0f, 1.0f)},  {"black", Color(0.0f, 0.0f, 0.0f, 1.0f)},
        {"blue", Color(0.1f, 0.3f, 0.9f, 1.0f)},   {"green", Color(0.2f, 0.8f, 0.2f, 1.0f)},
        {"yellow", Color(1.0f, 0.9f, 0.1f, 1.0f)}, {"red", Color(0.9f, 0.1f, 0.1f, 0.5f)},
    };
    std::set<std::tuple<float, float, float>> hues;
    for (const Case& c : cases) {
        const Color rival = RivalColor(c.own);
        ExpectHostile(rival, c.name);
        // Alpha passes through unchanged; the red case carries 0.5, so a result forced to 1 would
        // be noticed.
        EXPECT_FLOAT_EQ(rival.a, c.own.a) << c.name;
        // Dividing by the strongest channel takes brightness out: (0.8, 0.2, 0.4) and (0.4, 0.1,
        // 0.2) both count as (1, 0.25, 0.5). Otherwise six shades of one hue would pass as six
        // hues.
        const float top = std::max({rival.r, rival.g, rival.b});
        hues.insert({rival.r / top, rival.g / top, rival.b / top});
    }
    // A suit of many colours stays a suit of several pieces, and light pieces stay lighter.
    EXPECT_GE(hues.size(), 3u);
    const Color light = RivalColor(Color(0.9f, 0.9f, 0.9f, 1.0f));
    const Color dark = RivalColor(Color(0.15f, 0.15f, 0.15f, 1.0f));
    // The inputs' channel sums are 2.7 and 0.45, a ratio of 6. The family may squeeze that
    // contrast, but the light piece has to keep more than one and a half times the dark one's sum.
    EXPECT_GT(light.r + light.g + light.b, 1.5f * (dark.r + dark.g + dark.b));
}

// A flag on a 78 x 52 element of a UI canvas, from the shipped country list.
class FlagTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        countries = ConfigLoader::Load<CountryConfigs>().value();
        Canvas* canvas = UiFactory::CreateCanvas("Flags", 0);
        flag = UiFactory::CreateElement("Flag", canvas->transform(), Anchors::Center(), Vec2(0.0f), Vec2(78.0f, 52.0f))
                   ->gameObject()
                   ->AddComponent<FlagUIBehaviour>();
    }
    // Searching backwards from position 0 can match only at the start of the name. Direct children
    // are counted whether active or not, so parts left over from an earlier flag would show up in
    // the result.
    int Count(const char* prefix) const {
        int n = 0;
        Transform* t = flag->transform();
        for (std::size_t i = 0; i < t->childCount(); ++i) {
            if (t->GetChild(i)->gameObject()->name().rfind(prefix, 0) == 0) ++n;
        }
        return n;
    }
    const Image* Part(const std::string& name) const {
        Transform* t = flag->transform()->Find(name);
        return t != nullptr ? t->gameObject()->GetComponent<Image>() : nullptr;
    }

    Engine engine{1};
    CountryConfigs countries;
    FlagUIBehaviour* flag = nullptr;
};

// One FlagUIBehaviour shows the four flags in turn, so the counts prove both that the right parts
// are made and that those of the previous flag are gone: after 1 + 5 x 6 = 31 shapes, the next
// flag must count 8.
TEST_F(FlagTest, ShapesArePaintedOverTheStripes) {
    struct Case {
        const char* sprite;
        int stripes, shapes;
    };
    // Japan's disc; the United States' canton and 5 x 6 stars; the United Kingdom's two
    // saltires (two diagonals each) and two crosses (two bars each); Germany's stripes alone.
    const Case cases[] = {{"flag_jp", 1, 1}, {"flag_us", 13, 31}, {"flag_gb", 1, 8}, {"flag_de", 3, 0}};
    for (const Case& c : cases) {
        flag->ShowFlag(c.sprite, countries);
        EXPECT_FALSE(flag->isNeutral()) << c.sprite;
        EXPECT_EQ(Count(FlagUIBehaviour::kStripePrefix), c.stripes) << c.sprite;
        EXPECT_EQ(Count(FlagUIBehaviour::kShapePrefix), c.shapes) << c.sprite;
    }
    // Japan's disc is round on the 3:2 element: a third as wide as the flag for 0.6 of its height.
    flag->ShowFlag("flag_jp", countries);
    const Image* disc = Part("Shape_1");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->sprite(), "flag_disc");
    const RectTransform* rect = disc->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->size().x, rect->size().y, 0.5f);
    // 0.6 of 52 is 31.2 units, with half a unit of tolerance.
    EXPECT_NEAR(rect->size().y, 0.6f * 52.0f, 0.5f);
}

// The United States flag goes first to fill the element with 13 stripes and 31 shapes, so the
// unknown id has something to clear. A single stripe remains, and flagSprite does not keep the
// unknown id.
TEST_F(FlagTest, AnUnknownCountryShowsTheNeutralFlagWithoutShapes) {
    flag->ShowFlag("flag_us", countries);
    flag->ShowFlag("flag_xx", countries);
    EXPECT_TRUE(flag->isNeutral());
    EXPECT_EQ(Count(FlagUIBehaviour::kStripePrefix), 1);
    EXPECT_EQ(Count(FlagUIBehaviour::kShapePrefix), 0);
    EXPECT_TRUE(flag->flagSprite().empty());
}

// Each test calls EnterAndFight first, because the members below are empty until then. The plate
// tests then place the stopped bots by hand and tick the engine before they read the layout.
class PvpLooksTest : public BootedGame {
protected:
    void EnterAndFight() {
        SettingsStore::Current().SetInt("CurrentLevel", 10);
        Launch(10);
        Bus().RaiseGameModeChanged(GameMode::PvP);
        engine->TickFrames(2);
        arena = game->levelContentContainer->GetComponentInChildren<PvpArenaBehaviour>(true);
        ASSERT_NE(arena, nullptr);
        plates = arena->GetComponent<NamePlatesBehaviour>();
        ASSERT_NE(plates, nullptr);
        for (CharacterBehaviour* fighter : game->gameObject()->GetComponentsInChildren<CharacterBehaviour>(true)) {
            if (fighter->IsBot()) bots.push_back(fighter);
        }
        // The plate test indexes bots[0] to bots[2].
        ASSERT_GE(bots.size(), 3u);
        Bus().RaiseSuitEngaged();
        // The wait covers the countdown plus the longest start delay, with 0.1 s to spare. The
        // bots are stopped after that, so that they stay where a test puts them.
        engine->TickSeconds(PvpArenaBehaviour::kCountdownSeconds + CharacterBot::kMaxStartDelay + 0.1f);
        for (CharacterBehaviour* bot : bots) bot->Bot().SetBotAllowedToMove(false);
    }

    PvpArenaBehaviour* arena = nullptr;
    NamePlatesBehaviour* plates = nullptr;
    std::vector<CharacterBehaviour*> bots;
};

// Goes from rival to slot to renderer to material, since one slot can hold several renderers and
// one renderer several materials. Empty material places are skipped.
TEST_F(PvpLooksTest, RivalsWearTheHostileFamily) {
    EnterAndFight();
    for (CharacterBehaviour* bot : bots) {
        int pieces = 0;
        for (SuitSlot slot : CharacterBehaviour::ThrowOrder()) {
            for (MeshRenderer* renderer : bot->Slot(slot)->GetComponentsInChildren<MeshRenderer>(true)) {
                for (std::size_t i = 0; i < renderer->materialCount(); ++i) {
                    if (auto m = renderer->sharedMaterial(i)) {
                        ExpectHostile(m->color(), bot->gameObject()->name() + "/" + renderer->gameObject()->name());
                        ++pieces;
                    }
                }
            }
        }
        // Without this, a rival with no suit pieces would pass, as the loops above would have
        // checked nothing.
        EXPECT_GT(pieces, 0);
    }
}

TEST_F(PvpLooksTest, NamePlatesStayInsideTheSafeAreaAndApart) {
    EnterAndFight();
    // Two rivals on one spot beside the player, one far out to the side.
    const Vec3 player = game->Character()->transform()->position();
    bots[0]->transform()->SetPosition(player + Vec3(0.5f, 0.0f, 2.0f));
    bots[1]->transform()->SetPosition(player + Vec3(0.5f, 0.0f, 2.0f));
    bots[2]->transform()->SetPosition(player + Vec3(12.0f, 0.0f, 4.0f));
    engine->TickFrames(2);

    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The inset scales with the smaller of the two ratios to 1080 x 1920. At 1080 x 2340 they
    // would be 1 and about 1.22, leaving the inset as it is. Screen y grows upwards, so it comes
    // off the height.
    const float top = h - NamePlatesBehaviour::kTopInset * std::min(w / 1080.0f, h / 1920.0f);
    const auto& placed = plates->placed();
    ASSERT_GE(placed.size(), 4u);
    for (const NamePlatesBehaviour::Placed& p : placed) {
        const std::string name = p.plate->transform()->parent()->gameObject()->name();
        EXPECT_GE(p.centre.x - p.half.x, -0.5f) << name;
        EXPECT_LE(p.centre.x + p.half.x, w + 0.5f) << name;
        EXPECT_GE(p.centre.y - p.half.y, -0.5f) << name;
        EXPECT_LE(p.centre.y + p.half.y, top + 0.5f) << name;
        const auto* group = p.plate->GetComponent<CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FLOAT_EQ(group->alpha(), p.covered ? NamePlatesBehaviour::kCoveredAlpha : 1.0f) << name;
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            // Covered plates are faded and may lie over others, so a pair counts only when both
            // are uncovered.
            if (placed[i].covered || placed[j].covered) continue;
            // Two boxes are apart when, on at least one axis, their centres are no closer than the
            // sum of their half sizes. With halves of 60 and 40, centres 100 apart just touch and
            // pass.
            const bool apart = std::fabs(placed[i].centre.x - placed[j].centre.x) >=
                                   placed[i].half.x + placed[j].half.x - 0.5f ||
                               std::fabs(placed[i].centre.y - placed[j].centre.y) >=
                                   placed[i].half.y + placed[j].half.y - 0.5f;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Nor do they hide under the HUD.
    const TopUIBehaviour* hud = FindObjectOfType<TopUIBehaviour>();
    ASSERT_NE(hud, nullptr);
    const UIRect settings = hud->settingsButton->GetComponent<RectTransform>()->screenRect();
    for (const NamePlatesBehaviour::Placed& p : placed) {
        // One free side is enough: the plate ends left of the button, starts right of it, ends
        // below it or starts above it. A plate that does lie over the button has to be a covered
        // one.
        const bool clear = p.centre.x + p.half.x <= settings.x + 0.5f ||
                           p.centre.x - p.half.x >= settings.xMax() - 0.5f ||
                           p.centre.y + p.half.y <= settings.y + 0.5f ||
                           p.centre.y - p.half.y >= settings.yMax() - 0.5f;
        EXPECT_TRUE(clear || p.covered);
    }
    // The two rivals on one spot show both names, one above the other.
    const GameObject* first = bots[0]->hudContainer.Get();
    const GameObject* second = bots[1]->hudContainer.Get();
    // Both rivals were put at the same height, so a difference here comes from the plate layout.
    // The absolute value leaves open which name is on top.
    EXPECT_GT(std::fabs(first->transform()->position().y - second->transform()->position().y), 0.2f);
}

TEST_F(PvpLooksTest, TwoRivalsAtTheTopOfTheScreenStackDownwardsBothReadable) {
    EnterAndFight();
    // Far ahead, where a lifted plate would run into the notch: the farther one goes below.
    const Vec3 player = game->Character()->transform()->position();
    // The small gaps, 0.2 to the side and 0.5 in depth, bring the two plates together on screen
    // while one rival is still the farther.
    bots[0]->transform()->SetPosition(player + Vec3(0.0f, 0.0f, 14.0f));
    bots[1]->transform()->SetPosition(player + Vec3(0.2f, 0.0f, 14.5f));
    engine->TickFrames(2);
    const GameObject* first = bots[0]->hudContainer.Get();
    const GameObject* second = bots[1]->hudContainer.Get();
    for (const NamePlatesBehaviour::Placed& p : plates->placed()) {
        // Comparing the objects picks out the plates of these two rivals; the other plates may be
        // covered here.
        if (p.plate == first || p.plate == second) {
            EXPECT_FALSE(p.covered) << p.plate->transform()->parent()->gameObject()->name() << " at " << p.centre.y;
        }
    }
}

}  // namespace
}  // namespace kestrel::flowtest
