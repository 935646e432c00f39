// The loading screen, the consent dialog in every locale and the suit offer laid out headless
// at the phone, tall-phone and tablet shapes, with the check's own exactness on measured text.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include "ScreenLayoutRig.h"
#include "backends/gl/Font.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Device.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/Services.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/ConsentDialogUIBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"
#include "game/utils/UiFactory.h"

namespace kestrel::layouttest::boot {
namespace {

void ExpectNoFaults() {
    for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << fault;
}

// The loading screen at the first boot, part way through the load, and on the reload after a
// finished game.
class LoadingScreenLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Screen::SetSize(GetParam().width, GetParam().height);
        GameContent::Register(engine);
    }
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
    Engine engine{7};
};

TEST_P(LoadingScreenLayoutTest, TheNameAndTheBarFitTheScreen) {
    GameContent::Boot();
    engine.TickFrames(20);
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->loadingScreen->gameObject()->activeInHierarchy());
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(Shapes, LoadingScreenLayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The consent dialog as the local consent service shows it on a fresh install, in each
// locale the game has texts for.
const char* const kLocales[] = {"en", "de", "fr", "es", "pt", "ru", "ja", "it", "nl", "pl", "tr", "ko"};

// A fresh install with the local consent service, on a device of `locale` at `shape`.
class ConsentRig {
protected:
    void Install(const Shape& shape, const char* locale) {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Screen::SetSize(shape.width, shape.height);
        GameContent::Register(engine);
        Services::device().SetLanguageTag(locale);
        Services::device().SetCultureName(locale);
        Services::Install<Consent>(std::make_unique<LocalConsent>(LocalConsent::Options{false, true, false}));
    }
    void Uninstall() {
        Screen::SetSize(1080, 1920);
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
    static ConsentDialogUIBehaviour* Dialog() {
        GameObject* go = GameObject::Find("ConsentDialog");
        return go != nullptr ? go->GetComponent<ConsentDialogUIBehaviour>() : nullptr;
    }
    Engine engine{7};
};

class ConsentDialogLayoutTest : public ::testing::TestWithParam<std::tuple<Shape, const char*>>, public ConsentRig {
protected:
    void SetUp() override { Install(std::get<0>(GetParam()), std::get<1>(GetParam())); }
    void TearDown() override { Uninstall(); }
};

TEST_P(ConsentDialogLayoutTest, EveryTextFitsItsBoxAndTheButtonsTheSafeArea) {
    GameContent::Boot();
    engine.TickFrames(30);  // the dialog has eased in
    ConsentDialogUIBehaviour* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isShowing());
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(Locales, ConsentDialogLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kLocales)),
                         [](const ::testing::TestParamInfo<std::tuple<Shape, const char*>>& info) {
                             const Shape s = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param)) + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

// The dialog eases in rather than popping up: the backdrop fades in and the panel grows to its
// size in a quarter of a second, then stays.
class ConsentDialogEaseTest : public ::testing::Test, public ConsentRig {
protected:
    void SetUp() override { Install(kShapes[0], "en"); }
    void TearDown() override { Uninstall(); }
};

TEST_F(ConsentDialogEaseTest, TheBackdropFadesInAndThePanelGrows) {
    GameContent::Boot();
    ConsentDialogUIBehaviour* dialog = nullptr;
    for (int frame = 0; frame < 30 && (dialog == nullptr || !dialog->isShowing()); ++frame) {
        engine.TickFrames(1);
        dialog = Dialog();
    }
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isShowing());
    EXPECT_LT(dialog->dim->color().a, 0.3f);
    EXPECT_LT(dialog->box->localScale().x, 0.95f);
    engine.TickFrames(20);
    EXPECT_FLOAT_EQ(dialog->dim->color().a, ConsentDialogUIBehaviour::kDimAlpha);
    EXPECT_FLOAT_EQ(dialog->box->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(dialog->boxShadow->localScale().x, 1.0f);
}

// The suit offer after a won level that brings one, and the loading screen of the reload
// that follows the finished game.
const ScreenCase kScreens[] = {
    {"SuitOffer",
     "profile set CurrentLevel 3\nprofile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nstart\nautoplay\n"
     "wait until interactable Screens/GameEnd/Results/MultiplierRewardButton/NoThanksButton timeout 5\n"
     "tap Screens/GameEnd/Results/MultiplierRewardButton/NoThanksButton\n"
     "wait until interactable Screens/GameEnd/NewItem/NewItemNoThanksButton timeout 5\n"},
    {"ReloadLoadingScreen",
     "profile set CurrentLevel 3\nprofile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nstart\nautoplay\n"
     "wait until interactable Screens/GameEnd/Results/MultiplierRewardButton/NoThanksButton timeout 5\n"
     "tap Screens/GameEnd/Results/MultiplierRewardButton/NoThanksButton\n"
     "wait until interactable Screens/GameEnd/NewItem/NewItemNoThanksButton timeout 5\n"
     "tap Screens/GameEnd/NewItem/NewItemNoThanksButton\nframes 3\nexpect active LoadingScreen\n"},
};

class GameEndLayoutTest : public ScreenLayoutRig {};

TEST_P(GameEndLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    PlayAndCheck(std::get<1>(GetParam()).script);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameEndLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

// Measured text is exact both ways: two short words in wide boxes that overlap are apart on
// screen, while one word too long for its box is cut even though its height fits.
TEST(MeasuredTextTest, BoxesThatOverlapHoldTextApartAndALongWordIsCut) {
    Engine engine{1};
    Screen::SetSize(1080, 1920);
    Canvas* canvas = UiFactory::CreateCanvas("Check", 0);
    Transform* root = canvas->transform();
    Label* left = UiFactory::CreateLabel("Left", root, "Go", 40, Colors::White, Anchors::Center(), Vec2(-150.0f, 0.0f),
                                         Vec2(500.0f, 60.0f));
    left->SetAlignment(TextAlignment::MiddleLeft);
    Label* right = UiFactory::CreateLabel("Right", root, "Up", 40, Colors::White, Anchors::Center(), Vec2(150.0f, 0.0f),
                                          Vec2(500.0f, 60.0f));
    right->SetAlignment(TextAlignment::MiddleRight);
    engine.TickFrames(1);
    EXPECT_TRUE(LayoutFaults().empty()) << ::testing::PrintToString(LayoutFaults());

    UiFactory::CreateLabel("Long", root, "Unbreakablewordhere", 40, Colors::White, Anchors::Center(),
                           Vec2(0.0f, 400.0f), Vec2(200.0f, 60.0f));
    engine.TickFrames(1);
    const std::vector<std::string> faults = LayoutFaults();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("Check/Long ('Unbreakablewordhere') is cut"), std::string::npos) << faults[0];
}

// The Japanese and Korean texts come from a face of cubic outlines: each glyph's distance field
// must agree with the glyph's own coverage, inside where it is inked and outside elsewhere.
TEST(CjkGlyphsTest, TheDistanceFieldOfACubicOutlineMatchesItsCoverage) {
    const std::filesystem::path file = Font::Find("NotoSansCJK-Regular.ttc");
    if (file.empty()) GTEST_SKIP() << "Noto Sans CJK is not installed";
    std::string error;
    const std::unique_ptr<Font> font = Font::Load(file, error);
    ASSERT_NE(font, nullptr) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, Font::kBaseSize);
    for (const std::uint32_t codepoint : {0x53E3u /* a box */, 0x610Fu, 0xAC1Cu /* hangul */}) {
        const Font::GlyphBitmap sdf = font->Render(codepoint);
        ASSERT_GT(sdf.width, 2 * Font::kSdfPadding);
        // The coverage as stb_truetype rasterises the outline, rows from the top.
        int cw = 0, ch = 0, cx = 0, cy = 0;
        unsigned char* cover = stbtt_GetCodepointBitmap(&info, scale, scale, static_cast<int>(codepoint), &cw, &ch, &cx,
                                                        &cy);
        ASSERT_NE(cover, nullptr);
        int agree = 0, inked = 0, compared = 0;
        for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
                const int c = cover[y * cw + x];
                if (c > 40 && c < 215) continue;  // edge pixels go either way
                // The field's rows run from the bottom up, its corner at (offsetX, offsetY) y up.
                const int sx = cx + x - static_cast<int>(sdf.offsetX);
                const int sy = -(cy + y) - 1 - static_cast<int>(sdf.offsetY);
                if (sx < 0 || sy < 0 || sx >= sdf.width || sy >= sdf.height) continue;
                const bool inside = sdf.sdf[static_cast<std::size_t>(sy) * sdf.width + sx] >= 128;
                ++compared;
                inked += c >= 215;
                agree += inside == (c >= 215);
            }
        }
        stbtt_FreeBitmap(cover, nullptr);
        EXPECT_GT(inked, compared / 10) << std::hex << codepoint;
        EXPECT_GE(agree, compared * 97 / 100) << std::hex << codepoint << ": " << agree << " of " << compared;
    }
}

}  // namespace
}  // namespace kestrel::layouttest::boot
