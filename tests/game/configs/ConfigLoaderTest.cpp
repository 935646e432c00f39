/*
 * Feeds JSON documents built in memory to the config loader and checks the values it reads and the
 * exact messages it gives. For each config file there is a builder for a document that loads, and
 * ErrorOf maps the same short key to the matching loader. The table-driven suite takes a valid
 * document, applies one change and compares the complete message. The builders and the table
 * belong together: messages name entries by index, so reordering or adding entries in a builder
 * changes what the table must expect. The remaining tests cover reading, parsing, references
 * between files and text length.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/configs/ConfigLoader.h"

namespace kestrel {
namespace {

using json = nlohmann::json;

// A small synth recipe that passes validation, used wherever a sound needs one and as the good
// neighbour of a broken layer.
json Recipe() { return {{"wave", "square"}, {"duration", 0.1}, {"freq", 440}}; }

// Makes one entry per AudioId, because the loader refuses a set in which a sound is missing.
// Entries follow the order of the enum, so an index is also a position in it: the table erases
// entry 7 and expects Fight1 to be reported, and it repeats ButtonClick, the sound of entry 0, in
// entry 1. The volume range of 0.5 to 0.8 leaves room for a minimum of 0.9 to reverse it without
// leaving the range from 0 to 1.
json ValidAudio() {
    json configs = json::array();
    for (const auto& entry : EnumTraits<AudioId>::entries) {
        configs.push_back({{"audioId", entry.name},
                           {"audioClip", json::array({Recipe()})},
                           {"volumeMin", 0.5},
                           {"volumeMax", 0.8},
                           {"pitchMin", 0.9},
                           {"pitchMax", 1.1}});
    }
    return {{"configs", configs}};
}

// Holds the colour alone; the optional emission is left out so that the defaults can be tested.
json Material(const char* colour) { return {{"color", colour}}; }

// Makes exactly the smallest number of themes allowed, so that erasing a single one is enough to
// fail: 15 become 14. It also means that 14 is the last valid index, which one of the table's
// cases changes.
json ValidThemes() {
    json configs = json::array();
    for (int i = 0; i < ColorThemeConfigs::kMinThemes; ++i) {
        configs.push_back({{"type", "Sand"},
                           {"fogColor", "#FFE7C200"},
                           {"material1", Material("#E8B66A")},
                           {"material2", Material("#4E9A3A")},
                           {"material3", Material("#9C6B3C")},
                           {"skyboxMaterial", {{"color", "#5AAEE8"}, {"horizonColor", "#FFE2B0"}}},
                           {"platformMaterial", Material("#F6E2BC")}});
    }
    // The PvP colours are a second array beside configs with fields of their own, and their errors
    // carry the array's name before the entry number.
    json pvp = {{"backgroundMaterial", Material("#2B2F4A")},
                {"platformMaterial1", Material("#E0E4F0")},
                {"platformMaterial2", Material("#FF6B5A")}};
    return {{"configs", configs}, {"pvpColorsConfig", json::array({pvp})}};
}

// Two flags cover both ways to draw one: DE has three stripes and no shapes, JP has one stripe
// with a disc on top. The cases for stripes and weights therefore change entry 0 and those for
// shapes change entry 1.
json ValidCountries() {
    json de = {
        {"isoCode", "DE"}, {"flagSprite", "flag_de"}, {"flag", {{"stripes", {"#000000", "#DD0000", "#FFCE00"}}}}};
    json jp = {
        {"isoCode", "JP"},
        {"flagSprite", "flag_jp"},
        {"flag",
         {{"stripes", {"#FFFFFF"}},
          {"shapes", json::array({{{"shape", "disc"}, {"color", "#BC002D"}, {"x", 0.5}, {"y", 0.5}, {"r", 0.3}}})}}}};
    return {{"configs", {de, jp}}};
}

// One prize set with four stages, each a type and an amount, next to the separate list of item
// ids. The stages take only Coins or Gems; items belong in itemsIds. Whether those ids exist in
// the shop is not checked when this file is loaded alone, so hands_28 may stand here although
// ValidItems has no such item.
json ValidPrizes() {
    json set = {{"prizeType1", "Coins"}, {"amount1", 300}, {"prizeType2", "Gems"}, {"amount2", 50},
                {"prizeType3", "Coins"}, {"amount3", 600}, {"prizeType4", "Gems"}, {"amount4", 100}};
    return {{"configs", {set}}, {"itemsIds", {"body_28", "hands_28"}}};
}

json ValidLocales() {
    json en = {{"locale", "en"},
               {"gdprHeader", "Your privacy matters"},
               {"gdprDescription", "..."},
               {"termsOfUse", "Terms of Use"},
               {"privacyPolicy", "Privacy Policy"},
               {"accept", "Accept"}};
    // The second locale is a copy with another code, so the two entries differ in nothing but the
    // field that must be unique.
    json de = en;
    de["locale"] = "de";
    return {{"configs", {en, de}}};
}

// Built from the list of required ids, because the loader demands each mission of the default set.
// The first id is collect_coins_500, the one reported when the table erases entry 0.
json ValidMissions() {
    json configs = json::array();
    for (std::string_view id : MissionConfigs::kRequiredIds) {
        configs.push_back({{"type", "CollectCoins"},
                           {"rewardType", "Coins"},
                           {"id", id},
                           {"description", "Collect coins"},
                           {"target", 5},
                           {"rewardAmount", 100}});
    }
    return {{"configs", configs}};
}

// The department and the id have to agree, as in Body with body_1; the caller is responsible for
// passing a matching pair.
json Item(const char* id, const char* department, const char* type, int price) {
    return {{"id", id},     {"icon", "icon"}, {"bigIcon", "big"},        {"department", department},
            {"type", type}, {"price", price}, {"isExclusiveItem", false}};
}

// Each entry has its own rarity, and the table relies on their places: a Rare body at 0, an Epic
// pair of hands at 1 and a Vip element at 2. The element costs 3, inside the 1 to 9 allowed for
// VIP items, and it alone carries an elementType, which other departments must not have.
json ValidItems() {
    json element = Item("element_5", "Element", "Vip", 3);
    element["elementType"] = "Five";
    return {{"configs", {Item("body_1", "Body", "Rare", 0), Item("hands_6", "Hands", "Epic", 1500), element}}};
}

// RestoreSuit comes first, so setting the type of entry 1 to the number 0 makes it a duplicate:
// enum values may be given by number as well as by name.
json ValidSurvival() {
    return {{"configs",
             {{{"type", "RestoreSuit"}, {"icon", "icon_restore"}, {"title", "Repair suit"}},
              {{"type", "Shield"}, {"icon", "icon_shield"}, {"title", "Shield"}}}}};
}

// The message a file's loader gives for `document`, or "" when it loads.
std::string ErrorOf(const std::string& file, const json& document) {
    // FromJson returns a different result type for each record, so a generic lambda reduces them
    // all to a plain string.
    auto error = [](const auto& result) { return result.ok() ? std::string() : result.error(); };
    if (file == "audio") return error(ConfigLoader::FromJson<AudioConfigs>(document));
    if (file == "themes") return error(ConfigLoader::FromJson<ColorThemeConfigs>(document));
    if (file == "countries") return error(ConfigLoader::FromJson<CountryConfigs>(document));
    if (file == "prizes") return error(ConfigLoader::FromJson<EventPrizeConfigs>(document));
    if (file == "locales") return error(ConfigLoader::FromJson<LocalizationConfigs>(document));
    if (file == "missions") return error(ConfigLoader::FromJson<MissionConfigs>(document));
    if (file == "items") return error(ConfigLoader::FromJson<ShopItemConfigs>(document));
    if (file == "survival") return error(ConfigLoader::FromJson<SurvivalRewardConfigs>(document));
    // A misspelt key must not look like a successful load, so it gives a text and not the empty
    // string.
    return "unknown file " + file;
}

// The builder for a file key. The keys must match those in ErrorOf; a key that is not listed falls
// through to the survival document.
json Valid(const std::string& file) {
    if (file == "audio") return ValidAudio();
    if (file == "themes") return ValidThemes();
    if (file == "countries") return ValidCountries();
    if (file == "prizes") return ValidPrizes();
    if (file == "locales") return ValidLocales();
    if (file == "missions") return ValidMissions();
    if (file == "items") return ValidItems();
    return ValidSurvival();
}

// The bad cases below rest on this test: if a builder did not load as it stands, a case could
// report the builder's own error and not the one its change causes.
TEST(ConfigLoader, ValidFixturesLoad) {
    for (const char* file : {"audio", "themes", "countries", "prizes", "locales", "missions", "items", "survival"})
        EXPECT_EQ(ErrorOf(file, Valid(file)), "") << file;
}

// One broken document: which valid document to start from, what to change in it and the message
// that must come out.
struct BadCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char* name;
    const char* file;
    // Changes the document in place. It should break a single rule, since the loader returns one
    // message and a second fault could hide the first.
    std::function<void(json&)> mutate;
    std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failing parameter would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ConfigLoaderBadEntry : public testing::TestWithParam<BadCase> {};

// The comparison covers the whole message and not a fragment, so file, entry, field and wording
// are all fixed. Changing a text in the loader means changing it here too.
TEST_P(ConfigLoaderBadEntry, NamesFileEntryAndField) {
    const BadCase& c = GetParam();
    // Each case gets a freshly built document, so a change cannot carry over into the next case.
    json document = Valid(c.file);
    c.mutate(document);
    EXPECT_EQ(ErrorOf(c.file, document), c.expected);
}

// The prefixes name the file by its path from the assets folder, the form the loader's messages
// use. After the prefix comes either a field of the document itself or an entry number, counted
// from 0, and then the field within that entry.
const std::string kItems = "assets/config/shop_items.json: ";
// Sounds have the deepest field paths: a clip is one recipe or an array of them, and a recipe can
// hold layers, so a path may carry two indices after the entry number.
const std::string kAudio = "assets/config/audio.json: ";
// Theme errors use two forms, "entry N" for configs and "pvpColorsConfig entry N" for the second
// array.
const std::string kThemes = "assets/config/color_themes.json: ";
// Country codes are compared without regard to case: "de" after "DE" counts as a duplicate, and
// the message shows the spelling of the later entry.
const std::string kCountries = "assets/config/countries.json: ";
// Entries of itemsIds are plain strings without fields, so their messages end at the entry number.
const std::string kPrizes = "assets/config/event_prizes.json: ";
// Locale codes are compared without regard to case as well, so "EN" repeats "en".
const std::string kLocales = "assets/config/localization.json: ";
// Mission ids have a rule of their own: no commas, colons or blanks, since the profile uses these
// as separators.
const std::string kMissions = "assets/config/missions.json: ";
const std::string kSurvival = "assets/config/survival_rewards.json: ";

// The cases are grouped by file and go from the document as a whole down to single fields.
// Duplicates are reported at the later entry, with the index of the earlier one in brackets. An
// unknown field is an error and not ignored, and names are case-sensitive, so bigicon is refused
// where bigIcon is meant. Numbers are not converted: "1500" and 1500.5 both fail as a price. Ids
// are strict too: body_01 is refused because of its leading zero. The lambda at the end turns each
// case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigLoaderBadEntry,
    testing::Values(
        // The file as a whole.
        BadCase{"TopIsNoObject", "items", [](json& d) { d = json::array(); },
                kItems + "expected a JSON object holding the field configs"},
        BadCase{"ConfigsMissing", "items", [](json& d) { d.erase("configs"); }, kItems + "field configs: missing"},
        BadCase{"ConfigsNoArray", "items", [](json& d) { d["configs"] = 3; },
                kItems + "field configs: expected an array"},
        BadCase{"UnknownTopField", "items", [](json& d) { d["config"] = json::array(); },
                kItems + "field config: unknown field"},
        BadCase{"NoItems", "items", [](json& d) { d["configs"] = json::array(); },
                kItems + "field configs: needs at least 1 item, found 0"},
        BadCase{"EntryNoObject", "items", [](json& d) { d["configs"][1] = "hands_6"; },
                kItems + "entry 1: expected an object"},
        // Shop items.
        BadCase{"ItemFieldMissing", "items", [](json& d) { d["configs"][0].erase("price"); },
                kItems + "entry 0: field price: missing"},
        BadCase{"ItemPriceText", "items", [](json& d) { d["configs"][1]["price"] = "1500"; },
                kItems + "entry 1: field price: expected a whole number"},
        BadCase{"ItemPriceFraction", "items", [](json& d) { d["configs"][1]["price"] = 1500.5; },
                kItems + "entry 1: field price: expected a whole number"},
        BadCase{"ItemPriceNegative", "items", [](json& d) { d["configs"][1]["price"] = -1; },
                kItems + "entry 1: field price: must be at least 0"},
        BadCase{"ItemUnknownRarity", "items", [](json& d) { d["configs"][0]["type"] = "Legendary"; },
                kItems + "entry 0: field type: expected one of Vip, Epic, Rare"},
        BadCase{"ItemRarityOutOfRange", "items", [](json& d) { d["configs"][0]["type"] = 3; },
                kItems + "entry 0: field type: expected one of Vip, Epic, Rare"},
        BadCase{"VipPriceTen", "items", [](json& d) { d["configs"][2]["price"] = 10; },
                kItems + "entry 2: field price: must be between 1 and 9 for a VIP item (its price counts videos, "
                         "stored as one digit)"},
        BadCase{"VipPriceZero", "items", [](json& d) { d["configs"][2]["price"] = 0; },
                kItems + "entry 2: field price: must be between 1 and 9 for a VIP item (its price counts videos, "
                         "stored as one digit)"},
        BadCase{"ExclusiveNotBool", "items", [](json& d) { d["configs"][0]["isExclusiveItem"] = 1; },
                kItems + "entry 0: field isExclusiveItem: expected true or false"},
        BadCase{"IdOfOtherDepartment", "items", [](json& d) { d["configs"][0]["id"] = "hands_3"; },
                kItems + "entry 0: field id: expected \"body_<number>\" for an item of the Body department, not "
                         "\"hands_3\""},
        BadCase{"IdWithoutNumber", "items", [](json& d) { d["configs"][0]["id"] = "body_01"; },
                kItems + "entry 0: field id: expected \"body_<number>\" for an item of the Body department, not "
                         "\"body_01\""},
        BadCase{"IdEmpty", "items", [](json& d) { d["configs"][0]["id"] = ""; },
                kItems + "entry 0: field id: must not be empty"},
        BadCase{"IdTwice", "items", [](json& d) { d["configs"][1] = d["configs"][0]; },
                kItems + "entry 1: field id: body_1 appears twice (entry 0 has it too)"},
        BadCase{"ElementWithoutType", "items", [](json& d) { d["configs"][2].erase("elementType"); },
                kItems + "entry 2: field elementType: missing"},
        BadCase{"ElementTypeUnknown", "items", [](json& d) { d["configs"][2]["elementType"] = "Water"; },
                kItems + "entry 2: field elementType: expected one of Gem, Fire, Lightning, Ice, Five, Six, Seven, "
                         "Eight, Nine, Ten, Eleven, Twelve, Thirteen, Fourteen, Nineteen, TwentyOne, TwentyTwo"},
        BadCase{"ElementTypeOnBody", "items", [](json& d) { d["configs"][0]["elementType"] = "Fire"; },
                kItems + "entry 0: field elementType: only element items have an element type"},
        BadCase{"ItemMisspeltField", "items", [](json& d) { d["configs"][0]["bigicon"] = "x"; },
                kItems + "entry 0: field bigicon: unknown field"},
        // Sounds.
        BadCase{"AudioIdWithoutName", "audio", [](json& d) { d["configs"][0]["audioId"] = 4; },
                kAudio + "entry 0: field audioId: expected one of " + EnumNameList<AudioId>()},
        BadCase{"AudioIdTwice", "audio", [](json& d) { d["configs"][1]["audioId"] = "ButtonClick"; },
                kAudio + "entry 1: field audioId: ButtonClick appears twice (entry 0 has it too)"},
        BadCase{"AudioIdMissing", "audio", [](json& d) { d["configs"].erase(7); },
                kAudio + "field configs: no entry for the sound Fight1"},
        BadCase{"RecipeBadWave", "audio", [](json& d) { d["configs"][2]["audioClip"][0]["wave"] = "sinus"; },
                kAudio + "entry 2: field audioClip[0].wave: expected one of sine, square, triangle, saw, noise, not "
                         "\"sinus\""},
        BadCase{"RecipeBadLayer", "audio",
                [](json& d) {
                    // Appends a second clip, so the broken recipe sits at index 1 and the expected
                    // path shows that the clip's index is counted.
                    d["configs"][3]["audioClip"].push_back(Recipe());
                    // The first layer is valid and the second has a frequency of -5, which must
                    // lead to layers[1] and not layers[0].
                    d["configs"][3]["audioClip"][1]["layers"] = {Recipe(),
                                                                 {{"wave", "sine"}, {"duration", 0.1}, {"freq", -5}}};
                },
                kAudio + "entry 3: field audioClip[1].layers[1].freq: must be more than 0 and at most 22050 Hz"},
        BadCase{"RecipeNoObject", "audio", [](json& d) { d["configs"][0]["audioClip"] = {"beep"}; },
                kAudio + "entry 0: field audioClip[0]: expected an object"},
        BadCase{"NoRecipe", "audio", [](json& d) { d["configs"][0]["audioClip"] = json::array(); },
                kAudio + "entry 0: field audioClip: expected a synth recipe object or a non-empty array of them"},
        BadCase{"MusicWithoutNotes", "audio",
                [](json& d) {
                    // The nested braces build an object and not an array, so the clip is a single
                    // recipe and its path has no index: audioClip.music.notes.
                    d["configs"][0]["audioClip"] = {{"music", {{"bpm", 120}}}};
                },
                kAudio + "entry 0: field audioClip.music.notes: missing"},
        BadCase{"VolumeAboveOne", "audio", [](json& d) { d["configs"][0]["volumeMax"] = 1.5; },
                kAudio + "entry 0: field volumeMax: must be between 0 and 1"},
        BadCase{"VolumeRangeReversed", "audio", [](json& d) { d["configs"][0]["volumeMin"] = 0.9; },
                kAudio + "entry 0: field volumeMax: must not be below volumeMin"},
        BadCase{"PitchText", "audio", [](json& d) { d["configs"][0]["pitchMin"] = "low"; },
                kAudio + "entry 0: field pitchMin: expected a number"},
        // Colour themes.
        BadCase{"ThemeBadFog", "themes", [](json& d) { d["configs"][3]["fogColor"] = "red"; },
                kThemes + "entry 3: field fogColor: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] "
                          "with channels from 0 to 1"},
        BadCase{"ThemeChannelAboveOne", "themes",
                [](json& d) {
                    // A colour given as a list of numbers; the 2 lies above the upper limit of 1
                    // for a channel. The message is the same as for a colour that cannot be read
                    // at all.
                    d["configs"][3]["fogColor"] = {1, 2, 0};
                },
                kThemes + "entry 3: field fogColor: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] "
                          "with channels from 0 to 1"},
        BadCase{"ThemeMaterialColourMissing", "themes", [](json& d) { d["configs"][0]["material2"] = json::object(); },
                kThemes + "entry 0: field material2.color: missing"},
        BadCase{"ThemeMaterialNoObject", "themes", [](json& d) { d["configs"][0]["material2"] = "#FFFFFF"; },
                kThemes + "entry 0: field material2: expected a material object such as {\"color\": \"#RRGGBB\"}"},
        BadCase{"ThemeUnknownBackground", "themes", [](json& d) { d["configs"][14]["type"] = "Forest"; },
                kThemes + "entry 14: field type: expected one of Water, Mountains, Sand, City"},
        BadCase{"TooFewThemes", "themes", [](json& d) { d["configs"].erase(0); },
                kThemes + "field configs: needs at least 15 themes (the event arenas use the themes at indices 11 "
                          "and 14), found 14"},
        BadCase{"PvpEntryField", "themes", [](json& d) { d["pvpColorsConfig"][0].erase("platformMaterial2"); },
                kThemes + "pvpColorsConfig entry 0: field platformMaterial2: missing"},
        BadCase{"NoPvpColours", "themes", [](json& d) { d["pvpColorsConfig"] = json::array(); },
                kThemes + "field pvpColorsConfig: needs at least 1 colour set, found 0"},
        // Countries.
        BadCase{"IsoCodeLong", "countries", [](json& d) { d["configs"][0]["isoCode"] = "DEU"; },
                kCountries + "entry 0: field isoCode: expected a two-letter country code such as \"DE\""},
        BadCase{"IsoCodeTwice", "countries", [](json& d) { d["configs"][1]["isoCode"] = "de"; },
                kCountries + "entry 1: field isoCode: de appears twice (entry 0 has it too)"},
        BadCase{"FlagMissing", "countries", [](json& d) { d["configs"][0].erase("flag"); },
                kCountries + "entry 0: field flag: missing"},
        BadCase{"FlagStripeColour", "countries", [](json& d) { d["configs"][0]["flag"]["stripes"][1] = "#DD00"; },
                kCountries + "entry 0: field flag.stripes[1]: expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or "
                             "[r, g, b, a] with channels from 0 to 1"},
        BadCase{"FlagWeightsCount", "countries",
                [](json& d) {
                    // Two weights for the three stripes of the DE flag; the number in the expected
                    // message is the stripe count, not the count of weights found.
                    d["configs"][0]["flag"]["weights"] = {1, 2};
                },
                kCountries + "entry 0: field flag.weights: expected one weight per stripe (3)"},
        BadCase{"FlagDiscWithoutRadius", "countries", [](json& d) { d["configs"][1]["flag"]["shapes"][0].erase("r"); },
                kCountries + "entry 1: field flag.shapes[0].r: missing"},
        BadCase{"FlagShapeOutside", "countries", [](json& d) { d["configs"][1]["flag"]["shapes"][0]["x"] = 1.5; },
                kCountries + "entry 1: field flag.shapes[0].x: must be between 0 and 1"},
        BadCase{"FlagShapeUnknown", "countries",
                [](json& d) { d["configs"][1]["flag"]["shapes"][0]["shape"] = "moon"; },
                kCountries + "entry 1: field flag.shapes[0].shape: expected one of rect, disc, cross, saltire, "
                             "triangle, diamond, star, starGrid"},
        BadCase{"FlagFieldOfOtherShape", "countries", [](json& d) { d["configs"][1]["flag"]["shapes"][0]["w"] = 0.5; },
                kCountries + "entry 1: field flag.shapes[0].w: unknown field"},
        // Event prizes.
        BadCase{"StagePrizeItem", "prizes", [](json& d) { d["configs"][0]["prizeType2"] = "Item"; },
                kPrizes + "entry 0: field prizeType2: expected Coins or Gems (the item of a round is its entry in "
                          "itemsIds)"},
        BadCase{"StageAmountZero", "prizes", [](json& d) { d["configs"][0]["amount3"] = 0; },
                kPrizes + "entry 0: field amount3: must be at least 1"},
        BadCase{"NoPrizeSet", "prizes", [](json& d) { d["configs"] = json::array(); },
                kPrizes + "field configs: needs at least 1 prize set, found 0"},
        BadCase{"PrizeItemNoString", "prizes", [](json& d) { d["itemsIds"][1] = 28; },
                kPrizes + "itemsIds entry 1: expected an item id such as \"body_28\""},
        BadCase{"PrizeItemTwice", "prizes", [](json& d) { d["itemsIds"][1] = "body_28"; },
                kPrizes + "itemsIds entry 1: body_28 appears twice (entry 0 has it too)"},
        BadCase{"ItemsIdsMissing", "prizes", [](json& d) { d.erase("itemsIds"); }, kPrizes + "field itemsIds: missing"},
        // Locales.
        BadCase{"EmptyText", "locales", [](json& d) { d["configs"][1]["accept"] = ""; },
                kLocales + "entry 1: field accept: must not be empty"},
        BadCase{"LocaleTwice", "locales", [](json& d) { d["configs"][1]["locale"] = "EN"; },
                kLocales + "entry 1: field locale: EN appears twice (entry 0 has it too)"},
        BadCase{"LocaleWithBlank", "locales", [](json& d) { d["configs"][1]["locale"] = "de DE"; },
                kLocales + "entry 1: field locale: expected a language or locale code such as \"de\" or \"pt-BR\""},
        // Missions.
        BadCase{"MissionIdWithComma", "missions", [](json& d) { d["configs"][2]["id"] = "defeat,enemies"; },
                kMissions + "entry 2: field id: must not hold ',', ':' or blanks (the profile separates missions "
                            "with them)"},
        BadCase{"MissionTargetZero", "missions", [](json& d) { d["configs"][1]["target"] = 0; },
                kMissions + "entry 1: field target: must be at least 1"},
        BadCase{"MissionUnknownType", "missions", [](json& d) { d["configs"][0]["type"] = "CollectGems"; },
                kMissions + "entry 0: field type: expected one of CollectCoins, CompleteLevels, DefeatEnemies, "
                            "DefeatBoss, DestroyWalls, UnlockRareItems, UnlockEpicItems, UnlockVipItems"},
        BadCase{"MissionRewardTypeNumber", "missions", [](json& d) { d["configs"][0]["rewardType"] = 2; },
                kMissions + "entry 0: field rewardType: expected one of Coins, Gems"},
        BadCase{"DefaultMissionMissing", "missions", [](json& d) { d["configs"].erase(0); },
                kMissions + "field configs: the mission collect_coins_500 is missing (the default mission set "
                            "needs it)"},
        // Survival rewards.
        BadCase{"SurvivalTypeTwice", "survival", [](json& d) { d["configs"][1]["type"] = 0; },
                kSurvival + "entry 1: field type: RestoreSuit appears twice (entry 0 has it too)"},
        BadCase{"SurvivalTitleMissing", "survival", [](json& d) { d["configs"][0].erase("title"); },
                kSurvival + "entry 0: field title: missing"},
        // Every record's field table refuses a field it does not name.
        BadCase{"ThemeUnknownField", "themes", [](json& d) { d["configs"][0]["fog"] = "#FFFFFF"; },
                kThemes + "entry 0: field fog: unknown field"},
        BadCase{"CountryUnknownField", "countries", [](json& d) { d["configs"][0]["iso"] = "DE"; },
                kCountries + "entry 0: field iso: unknown field"},
        BadCase{"AudioUnknownField", "audio", [](json& d) { d["configs"][1]["volume"] = 1; },
                kAudio + "entry 1: field volume: unknown field"},
        BadCase{"PrizeUnknownField", "prizes", [](json& d) { d["configs"][0]["amount5"] = 1; },
                kPrizes + "entry 0: field amount5: unknown field"},
        BadCase{"LocaleUnknownField", "locales", [](json& d) { d["configs"][0]["cancel"] = "No"; },
                kLocales + "entry 0: field cancel: unknown field"},
        BadCase{"MissionUnknownField", "missions", [](json& d) { d["configs"][2]["reward"] = 5; },
                kMissions + "entry 2: field reward: unknown field"},
        BadCase{"SurvivalUnknownField", "survival", [](json& d) { d["configs"][0]["Title"] = "x"; },
                kSurvival + "entry 0: field Title: unknown field"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Checks what a successful load stores, where the table above looks only at errors: enum values
// given by number, values derived from other fields and defaults for fields left out.
TEST(ConfigLoader, ReadsValuesEnumsByNumberAndDefaults) {
    json document = ValidItems();
    document["configs"][1]["department"] = 1;  // Hands, by number
    document["configs"][1]["type"] = 1;        // Epic
    auto items = ConfigLoader::FromJson<ShopItemConfigs>(document);
    ASSERT_TRUE(items.ok()) << items.error();
    const ShopItemConfig* hands = items.value().Find("hands_6");
    // Find returns a pointer that is null for an unknown id, so the test stops here before reading
    // through it.
    ASSERT_NE(hands, nullptr);
    EXPECT_EQ(hands->department, ShopDepartment::Hands);
    EXPECT_EQ(hands->type, ShopItemType::Epic);
    EXPECT_EQ(hands->price, 1500);
    // The number is not a field in the JSON; it is taken from the end of the id, so hands_6 gives
    // 6.
    EXPECT_EQ(hands->number, 6);
    // An item outside the Element department has no element type at all, not some default one.
    EXPECT_FALSE(hands->elementType.has_value());
    EXPECT_EQ(items.value().Find("element_5")->elementType, ElementType::Five);

    auto themes = ConfigLoader::FromJson<ColorThemeConfigs>(ValidThemes());
    ASSERT_TRUE(themes.ok()) << themes.error();
    // A reference into the result, so themes has to stay alive for the checks that follow.
    const ColorThemeConfig& theme = themes.value().configs[0];
    EXPECT_EQ(theme.type, BackgroundType::Sand);
    // The last two digits of #FFE7C200 are the alpha channel: 00 gives 0, a fully transparent fog
    // colour.
    EXPECT_FLOAT_EQ(theme.fogColor.a, 0.0f);
    // Optional material fields: no emission, and a sky without ground colour uses its own colour.
    EXPECT_EQ(theme.material1.emission, Color(0, 0, 0, 1));
    EXPECT_EQ(theme.skyboxMaterial.groundColor, theme.skyboxMaterial.color);
    // The horizon colour is given in the document and must not be replaced by the sky's own colour
    // as the missing ground colour is.
    EXPECT_NE(theme.skyboxMaterial.horizonColor, theme.skyboxMaterial.color);
}

TEST(ConfigLoader, ParseReportsInvalidJsonWithPosition) {
    auto result = ConfigLoader::Parse<MissionConfigs>("{\n  \"configs\": [\n    {\"id\": }\n  ]\n}");
    ASSERT_FALSE(result.ok());
    // A result of 0 from rfind with start position 0 means that the message begins with this text.
    // What follows, the column and the reason, comes from the JSON library and is left open.
    EXPECT_EQ(result.error().rfind("assets/config/missions.json: not valid JSON: parse error at line 3, column", 0), 0u)
        << result.error();
}

// Standard JSON has no comments, so the parser must be told to skip them; otherwise the first line
// would already be a syntax error.
TEST(ConfigLoader, ParseAcceptsComments) {
    auto result = ConfigLoader::Parse<SurvivalRewardConfigs>(
        "// bonus cards\n{\"configs\": [{\"type\": \"Speed\", \"icon\": \"i\", \"title\": \"Speed boost\"}]}");
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value().configs[0].type, SurvivalRewardType::Speed);
}

// References between files can be checked only once the records are loaded, so CheckReferences
// works on the complete GameConfigs and returns a message, or an empty string when nothing is
// wrong.
TEST(ConfigLoader, CheckReferencesNamesUnknownPrizeItem) {
    // Only the parts the check needs are filled in: the items, the prize item ids and the player
    // names.
    GameConfigs configs;
    configs.shopItemConfigs = ConfigLoader::FromJson<ShopItemConfigs>(ValidItems()).value();
    // hands_6 exists in ValidItems and body_99 does not, so entry 1 must be reported and entry 0
    // accepted.
    configs.eventPrizeConfigs.itemsIds = {"hands_6", "body_99"};
    std::string names;
    // Makes exactly the smallest number of names, Bot0 to Bot21. Each is far below the limit of 10
    // characters, so the names pass and the prize item is the one fault left.
    for (int i = 0; i < GameConfigs::kMinShortPlayerNames; ++i) names += "Bot" + std::to_string(i) + "\n";
    configs.playerNames = names;
    EXPECT_EQ(ConfigLoader::CheckReferences(configs),
              "assets/config/event_prizes.json: itemsIds entry 1: unknown item id body_99 (no such item in "
              "assets/config/shop_items.json)");

    // With the unknown id gone the same names must pass, which shows that exactly 22 are enough.
    configs.eventPrizeConfigs.itemsIds = {"hands_6"};
    EXPECT_EQ(ConfigLoader::CheckReferences(configs), "");
    // Blank lines and long names do not count as names for the leaderboard.
    configs.playerNames = "\n\nAVeryLongName\n" + names.substr(names.find('\n') + 1);
    // Cutting the text after its first line break drops Bot0 and leaves 21 names. The two blank
    // lines and AVeryLongName, with 13 characters, must add nothing, so 21 are found.
    EXPECT_EQ(ConfigLoader::CheckReferences(configs),
              "assets/bot_names.txt: needs at least 22 names of at most 10 characters (the PvP leaderboard shows "
              "that many rivals), found 21");
}

// The length is counted in UTF-16 units, not in bytes or characters. The input is UTF-8: ö takes
// two bytes and counts as 1, the two kana take six bytes and count as 2, and the emoji takes four
// bytes and counts as 2, because it lies beyond the range a single unit can hold.
TEST(ConfigLoader, Utf16LengthCountsSurrogatePairsTwice) {
    EXPECT_EQ(ConfigLoader::Utf16Length("Bjorn"), 5);
    EXPECT_EQ(ConfigLoader::Utf16Length("Bj\xC3\xB6rn"), 5);              // ö: one unit
    EXPECT_EQ(ConfigLoader::Utf16Length("\xE3\x83\xA6\xE3\x82\xAD"), 2);  // two kana
    EXPECT_EQ(ConfigLoader::Utf16Length("\xF0\x9F\x98\x80"), 2);          // an emoji: a surrogate pair
}

}  // namespace
}  // namespace kestrel
