/*
 * Loads the real game content through ConfigLoader and checks what the parser alone would not
 * show: that sets are complete, ids refer to existing items and counts reach the minimum the game
 * relies on. The suite setup keeps either the loaded configs or the error text in static members,
 * and the setup of each test stops it with that text if loading failed. The tests then only read
 * the shared configs, so they can run in any order. Several of them collect values in a set and
 * compare its size, which proves coverage or uniqueness.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SynthRecipe.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel {
namespace {

// The content the game ships, loaded once for all checks.
class ShippedContent : public testing::Test {
protected:
    // Exactly one of the two pointers is set here. The configs are moved out of the result, so the
    // fixture owns them until the suite is torn down.
    static void SetUpTestSuite() {
        auto loaded = ConfigLoader::LoadAll(Assets::Root());
        if (loaded.ok()) {
            content_ = new GameConfigs(std::move(loaded).value());
        } else {
            error_ = new std::string(loaded.error());
        }
    }
    static void TearDownTestSuite() {
        delete content_;
        delete error_;
        // Clearing the pointers matters when the suite runs again in the same process: if the
        // second load failed, a stale content_ would pass the null check in SetUp.
        content_ = nullptr;
        error_ = nullptr;
    }
    // A fatal failure in SetUp makes the framework skip the test body, so c() can dereference
    // content_ without a check. The message is evaluated only on failure, which is why error_ may
    // be null after a successful load.
    void SetUp() override { ASSERT_NE(content_, nullptr) << *error_; }

    const GameConfigs& c() const { return *content_; }
    bool HasItem(const std::string& id) const { return c().shopItemConfigs.Find(id) != nullptr; }
    // Returns the missing ids instead of a yes or no, so that comparing with an empty vector
    // prints every absent item in one failure. A number that occurs twice in the input is reported
    // twice.
    std::vector<std::string> MissingSuits(const std::vector<int>& numbers) const {
        std::vector<std::string> missing;
        for (int n : numbers) {
            for (auto dept :
                 {ShopDepartment::Body, ShopDepartment::Hands, ShopDepartment::Legs, ShopDepartment::Helmet}) {
                const std::string id = ShopItemConfigs::ItemId(dept, n);
                if (!HasItem(id)) missing.push_back(id);
            }
        }
        return missing;
    }

    static GameConfigs* content_;
    static std::string* error_;
};

GameConfigs* ShippedContent::content_ = nullptr;
std::string* ShippedContent::error_ = nullptr;

TEST_F(ShippedContent, ThemesCoverEveryBackgroundAndThePvpArena) {
    EXPECT_EQ(c().colorThemeConfigs.configs.size(), 15u);
    std::set<BackgroundType> types;
    for (const auto& theme : c().colorThemeConfigs.configs) types.insert(theme.type);
    EXPECT_EQ(types.size(), 4u);
    EXPECT_GE(c().colorThemeConfigs.pvpColorsConfig.size(), 3u);
}

TEST_F(ShippedContent, CountriesHaveDrawableFlags) {
    EXPECT_GE(c().countryConfigs.configs.size(), 30u);
    // Ends up as large as the country list only if no two countries share a flag sprite.
    std::set<std::string> sprites;
    for (const auto& country : c().countryConfigs.configs) {
        EXPECT_FALSE(country.flag.stripes.empty()) << country.isoCode;
        EXPECT_FALSE(country.name.empty()) << country.isoCode;
        sprites.insert(country.flagSprite);
    }
    EXPECT_EQ(sprites.size(), c().countryConfigs.configs.size());
    // One code is asked for in lower case and one in upper case, and both must be found.
    EXPECT_NE(c().countryConfigs.FindByIsoCode("de"), nullptr);
    EXPECT_NE(c().countryConfigs.FindByIsoCode("US"), nullptr);
}

TEST_F(ShippedContent, LocalesIncludeTheMainLanguages) {
    std::set<std::string> locales;
    for (const auto& locale : c().localizationConfigs.configs) locales.insert(locale.locale);
    for (const char* code : {"en", "de", "fr", "es", "pt", "ru", "ja"}) EXPECT_TRUE(locales.contains(code)) << code;
    EXPECT_EQ(c().localizationConfigs.configs.front().locale, "en");
    // Translated, not copied: no two locales share their consent text.
    std::set<std::string> descriptions;
    for (const auto& locale : c().localizationConfigs.configs) descriptions.insert(locale.gdprDescription);
    EXPECT_EQ(descriptions.size(), c().localizationConfigs.configs.size());
}

TEST_F(ShippedContent, MissionsHoldTheNamedIdsAndCoverEveryType) {
    const auto& missions = c().missionConfigs.configs;
    EXPECT_GE(missions.size(), std::size(MissionConfigs::kRequiredIds) + 20);
    std::set<MissionType> types;
    for (const auto& m : missions) types.insert(m.type);
    // A set holds each type once, so matching the number of enum entries means no mission type is
    // left without a mission.
    EXPECT_EQ(types.size(), std::size(EnumTraits<MissionType>::entries));
    // The missions held back while too few items are locked are the first of each unlock type;
    // their targets must stay reachable with the number of locked items that lets them through.
    auto firstOf = [&](MissionType type) {
        // Returns a copy of the first match in list order. The type must occur in the list,
        // because the iterator is dereferenced without comparing it to the end.
        return *std::find_if(missions.begin(), missions.end(), [&](const auto& m) { return m.type == type; });
    };
    EXPECT_EQ(firstOf(MissionType::UnlockVipItems).id, "unlock_vip_items_5");
    EXPECT_LE(firstOf(MissionType::UnlockVipItems).target, 5);
    EXPECT_LE(firstOf(MissionType::UnlockEpicItems).target, 5);
    EXPECT_LE(firstOf(MissionType::UnlockRareItems).target, 8);
    for (MissionType type : {MissionType::UnlockRareItems, MissionType::UnlockEpicItems, MissionType::UnlockVipItems}) {
        EXPECT_EQ(std::count_if(missions.begin(), missions.end(), [&](const auto& m) { return m.type == type; }), 1)
            << EnumName(type) << ": any further mission of the type could ask for items that no longer exist";
    }
}

TEST_F(ShippedContent, EverySuitNumberTheGameUsesExists) {
    std::vector<int> all(33);
    for (int i = 0; i < 33; ++i) all[i] = i + 1;
    EXPECT_EQ(MissingSuits(all), std::vector<std::string>{});
    // The numbers in these lists all lie within 1 to 33, which the check above already covers.
    // Checking each list separately tells which use of the suits is affected when one is missing.
    // Repeated numbers are harmless.
    const std::vector<int> robots = {31, 22, 27, 26, 20, 33, 16, 10, 29, 5,  31, 17, 7,  9,  32, 25, 14, 13, 8, 20,
                                     18, 19, 15, 30, 33, 10, 18, 19, 5,  10, 3,  20, 27, 12, 29, 1,  28, 30, 14};
    const std::vector<int> bosses = {25, 17, 21, 28, 23, 32, 9,  24, 15, 13, 18, 4, 22, 5,  8, 30, 14, 32,
                                     21, 10, 2,  32, 3,  8,  18, 1,  28, 11, 22, 7, 21, 13, 3, 6,  24};
    const std::vector<int> rewardSuits = {26, 27, 6, 15, 7, 5, 16, 32, 17, 33};
    // Mannequin fallbacks.
    const std::vector<int> fallbacks = {8, 28};
    EXPECT_EQ(MissingSuits(robots), std::vector<std::string>{});
    EXPECT_EQ(MissingSuits(bosses), std::vector<std::string>{});
    EXPECT_EQ(MissingSuits(rewardSuits), std::vector<std::string>{});
    EXPECT_EQ(MissingSuits(fallbacks), std::vector<std::string>{});
    // Robots wear element_5, bosses and the reward suit element_1; mannequins draw 1 to 13.
    for (int n = 1; n <= 13; ++n) EXPECT_TRUE(HasItem(ShopItemConfigs::ItemId(ShopDepartment::Element, n))) << n;
    // A fresh profile owns these.
    for (const char* id :
         {"body_1", "hands_1", "legs_1", "helmet_1", "element_1", "element_2", "element_3", "element_4"})
        EXPECT_TRUE(HasItem(id)) << id;
}

TEST_F(ShippedContent, ItemsCoverElementsRaritiesAndPrices) {
    std::set<ElementType> elements;
    std::set<ShopItemType> rarities;
    // The exclusive count spans all rarities, while exclusiveVip counts only VIP items, so vip
    // minus exclusiveVip is the number of VIP items that are not exclusive.
    int exclusiveVip = 0, vip = 0, exclusive = 0;
    for (const auto& item : c().shopItemConfigs.configs) {
        rarities.insert(item.type);
        // The element is optional; items without one add nothing to the coverage count.
        if (item.elementType) elements.insert(*item.elementType);
        if (item.type == ShopItemType::Vip) {
            ++vip;
            EXPECT_LT(item.price, 10) << item.id;
            if (item.isExclusiveItem) ++exclusiveVip;
        }
        if (item.type == ShopItemType::Epic) {
            EXPECT_GT(item.price, 0) << item.id;
        }
        if (item.isExclusiveItem) ++exclusive;
    }
    EXPECT_EQ(elements.size(), std::size(EnumTraits<ElementType>::entries));
    EXPECT_EQ(rarities.size(), 3u);
    // The coin mannequin needs a non-exclusive VIP item, the video mannequin an exclusive one.
    EXPECT_GT(vip - exclusiveVip, 0);
    EXPECT_GT(exclusive, 0);
    // The default missions offer the VIP mission while five or more VIP items are locked.
    EXPECT_GE(vip, 5);
}

TEST_F(ShippedContent, EventPrizeItemsExist) {
    EXPECT_GE(c().eventPrizeConfigs.configs.size(), 3u);
    // The flat id list must be at least as long as the list of prize configs, and each id in it
    // must resolve to a shop item.
    EXPECT_GE(c().eventPrizeConfigs.itemsIds.size(), c().eventPrizeConfigs.configs.size());
    for (const auto& id : c().eventPrizeConfigs.itemsIds) EXPECT_TRUE(HasItem(id)) << id;
}

TEST_F(ShippedContent, EightSurvivalRewardsOnePerType) {
    std::set<SurvivalRewardType> types;
    for (const auto& reward : c().survivalRewardConfigs.configs) types.insert(reward.type);
    EXPECT_EQ(c().survivalRewardConfigs.configs.size(), 8u);
    // Eight rewards with eight distinct types means that no type occurs twice.
    EXPECT_EQ(types.size(), 8u);
}

TEST_F(ShippedContent, EverySoundHasARecipeTheSynthReads) {
    for (const auto& entry : EnumTraits<AudioId>::entries) {
        const AudioConfig* config = c().audioConfigs.Find(entry.value);
        // Fatal, unlike the checks below, because the pointer is dereferenced right after it.
        ASSERT_NE(config, nullptr) << entry.name;
        for (const auto& variant : config->audioClip) {
            SynthRecipe recipe;
            std::string error;
            EXPECT_TRUE(recipe.FromJson(variant, error)) << entry.name << ": " << error;
            // Exactly two ids must be marked as music; a recipe for any other sound that sets the
            // flag fails here.
            EXPECT_EQ(recipe.isMusic, entry.value == AudioId::Music || entry.value == AudioId::RobotCompletedBg)
                << entry.name;
        }
    }
}

TEST_F(ShippedContent, BotNamesAreManyAndMostlyShort) {
    std::vector<std::string> names;
    std::string_view text = c().playerNames;
    // For "Al\nBo" the pieces are 0 to 2 and 3 to 5, then start is 6 and the loop ends. The min is
    // needed because find returns npos after the last line feed, and npos + 1 would wrap to 0 and
    // start over. Since start may equal the size, a trailing line feed yields an empty last name,
    // which the check below rejects.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        names.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    const auto shortNames = std::count_if(names.begin(), names.end(), [](const std::string& n) {
        // Length is measured in UTF-16 units, not bytes, so a name with accented letters is not
        // counted as longer than it is.
        return !n.empty() && ConfigLoader::Utf16Length(n) <= GameConfigs::kMaxPlayerNameLength;
    });
    EXPECT_GE(names.size(), 60u);
    // More than 80 percent must fit, in integer arithmetic: with 60 names the right side is 480,
    // so 48 short names fail and 49 pass.
    EXPECT_GT(shortNames * 10, static_cast<long>(names.size()) * 8);
    // Splitting at line feeds must not yield an empty name or a stray carriage return.
    for (const auto& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find('\r'), std::string::npos) << name;
    }
    // A repeated name would make the set smaller than the list.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

}  // namespace
}  // namespace kestrel
