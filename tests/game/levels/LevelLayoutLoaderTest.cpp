/*
 * Runs the level loader and checker against the shipped level files and against damaged copies of
 * them. Level 20 is the specimen for the error table: each case edits a fresh copy, sends it back
 * through the text parser and compares the start and the wording of the error. Level 82 supplies
 * the raw material for the truncation and replacement sweep. The helpers at the top read a shipped
 * file as JSON, find an entry by kind, build hazards and swap them in for the level's own. The
 * remaining tests cover progression across the levels, the built-in fallback level and the
 * footprint geometry that the lane checks depend on.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/configs/ConfigLoader.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutChecker.h"
#include "game/configs/levels/LevelLayoutLoader.h"

namespace kestrel {
namespace {

using json = nlohmann::json;

// Loads the shop configuration on the first call and shares that one copy with every later caller,
// so a load failure is recorded once. After a failure the callers get an empty configuration
// rather than a stop, and the checks that look up item ids then work against a shop without items.
const ShopItemConfigs& Shop() {
    static const ShopItemConfigs shop = [] {
        auto loaded = ConfigLoader::Load<ShopItemConfigs>();
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded.ok() ? loaded.value() : ShopItemConfigs{};
    }();
    return shop;
}

// Parses with exceptions switched off, so a missing or malformed file comes back as a discarded
// value instead of a throw. A file that cannot be opened gives empty text, which is discarded too.
json Shipped(int number) {
    std::ifstream in(LevelLayoutLoader::Path(number));
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The index returned is also the number the loader prints as "objects entry N", so cases can build
// their expected text from it. If the kind is absent, the failure is recorded without stopping the
// test and 0 is returned.
std::size_t FirstOf(const json& level, const char* kind) {
    const json& objects = level["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]["kind"] == kind) return i;
    }
    ADD_FAILURE() << "no " << kind;
    return 0;
}

// Fills in only the fields that belong to the kind, because the parser rejects a field of another
// kind as unknown. A trap is 2 m wide, so one at x -3 covers -4 to -2.
json Hazard(const char* kind, float x, float z) {
    json o = {{"kind", kind}, {"position", {x, 0, z}}};
    if (std::string(kind) == "Trap") o["size"] = {2, 2};
    if (std::string(kind) == "Saw") o.update({{"radius", 0.8}, {"travel", 1.5}, {"period", 2}, {"phase", 0}});
    if (std::string(kind) == "Hammer") o.update({{"armLength", 3}, {"swingAngle", 40}, {"period", 2}, {"phase", 0}});
    return o;
}

// The level's own traps, hammers and saws taken out, so that a case's hazards alone close a lane.
void ClearHazards(json& level) {
    // Starting from an explicit array matters when nothing is kept: a default JSON value would be
    // written as null, and the loader expects a list. Arrow walls stay, since they stand beside
    // the track.
    json kept = json::array();
    for (const json& o : level["objects"]) {
        const std::string kind = o["kind"];
        if (kind != "Trap" && kind != "Hammer" && kind != "Saw") kept.push_back(o);
    }
    level["objects"] = kept;
}

// Goes through the level's text form, so an edited level takes the same path as file contents. The
// expected number sets the label in the errors and must agree with the level's own number field;
// the default suits the level 20 specimen.
ConfigResult<LevelLayout> Parse(const json& level, int expected = 20) {
    return LevelLayoutLoader::Parse(level.dump(), LevelLayoutLoader::Label(expected), expected, &Shop());
}

TEST(ShippedLevelsTest, EveryLevelLoadsAndPassesTheChecks) {
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        // Passing the shop lets the loader check rare item ids as well as the layout itself.
        auto loaded = LevelLayoutLoader::Load(n, Assets::Root(), &Shop());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const LevelLayout& l = loaded.value();
        EXPECT_EQ(l.number, n);
        EXPECT_EQ(l.SceneName(), "Level_" + std::to_string(n));
        EXPECT_LE(l.Count(LevelObjectKind::Key), 1u) << n;
        EXPECT_GT(l.Count(LevelObjectKind::Coin), 0u) << n;
        EXPECT_GE(LevelLayoutChecker::NarrowestLane(l), LevelLayoutChecker::kMinLaneWidth) << n;
    }
}

TEST(ShippedLevelsTest, LengthAndDifficultyGrowWithTheLevelNumber) {
    // Counts the objects that can hurt the character, enemies included, as one measure of
    // difficulty.
    auto harm = [](const LevelLayout& l) {
        return l.Count(LevelObjectKind::Enemy) + l.Count(LevelObjectKind::Trap) + l.Count(LevelObjectKind::Hammer) +
               l.Count(LevelObjectKind::Saw) + l.Count(LevelObjectKind::ArrowWall);
    };
    // Rest levels are shorter than the one before them; the longest of each block of ten
    // still grows, and so do hazards and enemies from block to block.
    float previousLongest = 0.0f, longest = 0.0f;
    // The per-block values are reset after each tenth level, while firstTen and lastTen run over
    // the whole loop.
    std::size_t firstTen = 0, lastTen = 0, previousBlock = 0, block = 0;
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        auto loaded = LevelLayoutLoader::Load(n);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const LevelLayout& l = loaded.value();
        longest = std::max(longest, l.length);
        if (n <= 10) firstTen += harm(l);
        // With 82 levels this takes in 73 to 82, so the last ten overlap the block 71 to 80 and
        // also include the two levels after it.
        if (n > ClassicLevels::kCount - 10) lastTen += harm(l);
        block += harm(l);
        // Blocks close at 10, 20 and so on up to 80. Levels 81 and 82 never complete a block, so
        // they count only towards lastTen. The longest level must strictly grow from block to
        // block, while the hazard count may stay equal.
        if (n % 10 == 0) {
            EXPECT_GT(longest, previousLongest) << "levels " << n - 9 << " to " << n;
            EXPECT_GE(block, previousBlock) << "levels " << n - 9 << " to " << n;
            previousLongest = longest;
            previousBlock = block;
            longest = 0.0f;
            block = 0;
        }
    }
    // More than three times the early count is required: if the first ten levels held 20 harmful
    // objects, the last ten would need at least 61.
    EXPECT_GT(lastTen, 3 * firstTen);
}

TEST(LevelLoaderTest, BadFilesNameTheFileTheEntryAndTheProblem) {
    const json base = Shipped(20);
    ASSERT_FALSE(base.is_discarded());
    // These indexes are taken from the untouched level and hold in every case, because each case
    // starts from a new copy.
    const std::size_t key = FirstOf(base, "Key");
    const std::size_t coin = FirstOf(base, "Coin");
    const std::size_t wall = FirstOf(base, "WallBlockGroup");
    const std::size_t rare = FirstOf(base, "RareItem");
    const std::size_t arrows = FirstOf(base, "ArrowWall");
    const std::size_t enemy = FirstOf(base, "Enemy");
    // One way to damage a level: what names the case in failure messages, change edits the copy in
    // place, and expected is a piece of text that the error must contain.
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::string expected;
    };
    // Every error has to begin with this prefix, including those of cases whose expected text
    // leaves it out.
    const std::string f = "assets/levels/Level_20.json: ";
    // The early cases break the form of the JSON, such as types, missing fields and unknown names.
    // The later ones are well formed but break a rule of the level as a whole. A case should break
    // just one rule, or another check may report first and hide the one being tested.
    const std::vector<Case> cases = {
        {"array at the top", [](json& j) { j = json::array(); }, f + "expected a JSON object"},
        {"no end", [](json& j) { j.erase("end"); }, f + "field end: missing"},
        {"another level's file", [](json& j) { j["number"] = 21; }, f + "field number: is 21 in the file of level 20"},
        {"level past the last", [](json& j) { j["number"] = 83; }, f + "field number: must be between 1 and 82"},
        {"objects not a list", [](json& j) { j["objects"] = json::object(); }, f + "field objects: expected an array"},
        {"misspelt top field", [](json& j) { j["lenght"] = 3; }, f + "field lenght: unknown field"},
        {"unknown kind", [&](json& j) { j["objects"][coin]["kind"] = "Cannon"; },
         f + "objects entry " + std::to_string(coin) + ": field kind: expected one of Coin, Key, Wrench"},
        {"field of another kind", [&](json& j) { j["objects"][coin]["radius"] = 1; },
         f + "objects entry " + std::to_string(coin) + ": field radius: unknown field"},
        {"position of two numbers",
         [&](json& j) {
             j["objects"][coin]["position"] = {1, 2};
         },
         f + "objects entry " + std::to_string(coin) + ": field position: expected an array of 3 numbers"},
        {"text for a number", [&](json& j) { j["objects"][wall]["rows"] = "two"; },
         f + "objects entry " + std::to_string(wall) + ": field rows: expected a whole number"},
        {"unknown weapon", [&](json& j) { j["objects"][enemy]["weaponType"] = "Gun"; },
         f + "objects entry " + std::to_string(enemy) + ": field weaponType: expected one of Shuriken, Dagger"},
        {"runaway object list",
         [&](json& j) {
             // Appending 10001 copies passes the limit of 10000 whatever the shipped level holds,
             // and the expected count is the shipped size plus 10001.
             for (int i = 0; i < 10001; ++i) j["objects"].push_back(j["objects"][coin]);
         },
         f + "field objects: holds " + std::to_string(base["objects"].size() + 10001) +
             " entries, more than the 10000 a level may have"},
        {"ground entry not an object", [](json& j) { j["ground"][0] = 5; }, f + "ground entry 0: expected an object"},
        {"nested field missing", [](json& j) { j["end"]["finalArena"].erase("fightingSpot"); },
         f + "field end.finalArena.fightingSpot: missing"},
        {"pad value not a number", [](json& j) { j["end"]["runway"]["pads"][2]["value"] = "x1.2"; },
         f + "field end.runway.pads[2].value: expected a number"},
        // Checks of the level as a whole.
        {"second key", [&](json& j) { j["objects"].push_back(j["objects"][key]); },
         "a level holds at most one key (entry " + std::to_string(key) + " is one)"},
        {"hole in the floor", [](json& j) { j["ground"].erase(1); },
         f + "ground: no floor across the track between z 18"},
        {"open side", [](json& j) { j["borders"].erase(0); },
         f + "borders: the left side of the track is open between z 0"},
        {"lane closed by traps",
         [](json& j) {
             // On a track from x -4 to 4 the four traps cover -4 to -2, -2 to 0, 0.4 to 2.4 and 2
             // to 4. The only gap is 0 to 0.4, which is the 0.4 m in the expected text. Hazards
             // left over from the shipped level could change that figure.
             ClearHazards(j);
             j["objects"].push_back(Hazard("Trap", -3, 80));
             j["objects"].push_back(Hazard("Trap", -1, 80));
             j["objects"].push_back(Hazard("Trap", 1.4f, 80));
             j["objects"].push_back(Hazard("Trap", 3, 80));
         },
         f + "objects: the hazards at z 80 leave no lane 1.2 m wide (the widest is 0.4 m)"},
        {"hammer and saw close the lane together",
         [](json& j) {
             // The hammer reaches 3 x sin 40 + 0.5, about 2.43 m, to each side and covers x -3.63
             // to 1.23. The saw spans 1.5 + 2 x 0.8 = 3.1 m and covers 0.75 to 3.85. Either alone
             // leaves over 2.7 m free, but together they leave about 0.37 m and 0.15 m at the
             // edges. Their z positions differ by 0.3 m, so the check has to combine hazards whose
             // depths overlap, not just those at equal z.
             ClearHazards(j);
             j["objects"].push_back(Hazard("Hammer", -1.2f, 90));
             j["objects"].push_back(Hazard("Saw", 2.3f, 90.3f));
         },
         "leave no lane 1.2 m wide"},
        {"hazard at the start", [](json& j) { j["objects"].push_back(Hazard("Saw", 0, 5)); },
         "within the first 10 m where the character starts"},
        {"super-aggressive enemy near the start",
         [&](json& j) {
             // Both edits are needed: the 40 m rule is about super-aggressive enemies, and z 20
             // puts this one inside that distance.
             j["objects"][enemy]["superAggressive"] = true;
             j["objects"][enemy]["position"] = {0, 0, 20};
         },
         "must stand at least 40 m down the track"},
        {"hazard off the track", [](json& j) { j["objects"].push_back(Hazard("Trap", 3.5f, 60)); },
         "reaches beyond the track's edge at x 4"},
        {"pick-up out of reach", [&](json& j) { j["objects"][coin]["position"][1] = 4; }, "floats at y 4"},
        {"pick-up past the finish", [&](json& j) { j["objects"][coin]["position"][2] = 500; },
         "z 500 is off the track (0 to 117)"},
        {"rare item not in the shop", [&](json& j) { j["objects"][rare]["itemId"] = "body_999"; },
         "itemId body_999 is not a shop item"},
        {"rare item of another rarity", [&](json& j) { j["objects"][rare]["itemId"] = "body_5"; },
         "levels hold Rare items only"},
        {"two walls of one name", [&](json& j) { j["objects"].push_back(j["objects"][wall]); }, "is taken by entry"},
        {"arrow wall on the track", [&](json& j) { j["objects"][arrows]["position"][0] = 1; }, "stands on the track"},
        {"arrow wall facing away",
         [&](json& j) { j["objects"][arrows]["rotationY"] = -j["objects"][arrows]["rotationY"].get<float>(); },
         "must face the track"},
        {"finish moved", [](json& j) { j["end"]["finishTrigger"]["position"][2] = 100; },
         f + "end.finishTrigger: must stand on the finish line at z 117"},
        {"boss outside the arena", [](json& j) { j["end"]["bossSpot"]["position"][2] = 1000; }, "end.bossSpot"},
        {"pads out of order",
         [](json& j) {
             // Only the positions change places, so the values still run in list order and the
             // complaint is about where the pads lie. It names the second of the swapped pair.
             std::swap(j["end"]["runway"]["pads"][3]["position"], j["end"]["runway"]["pads"][4]["position"]);
         },
         "end.runway.pads[4]: pads lie beyond the far door"},
        {"pad of the wrong value", [](json& j) { j["end"]["runway"]["pads"][3]["value"] = 1.5; },
         f + "end.runway.pads[3]: value must be 1.3"},
        {"no pads", [](json& j) { j["end"]["runway"]["pads"] = json::array(); }, "end.runway.pads: needs at least one"},
    };
    // The unedited level must pass first; otherwise a case could be rejected for a reason that has
    // nothing to do with its edit.
    ASSERT_TRUE(Parse(base).ok()) << Parse(base).error();
    for (const Case& c : cases) {
        json level = base;
        c.change(level);
        auto result = Parse(level);
        // A case that is wrongly accepted ends the test here, since there is no error text left to
        // compare, and the cases after it do not run.
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_NE(result.error().find(c.expected), std::string::npos) << c.what << ": " << result.error();
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix.
        EXPECT_EQ(result.error().rfind(f, 0), 0u) << c.what << ": " << result.error();
    }
}

TEST(LevelLoaderTest, UnreadableFilesAreReportedNotThrown) {
    const std::string label = LevelLayoutLoader::Label(3);
    // The text stops after a comma, so the parser runs out of input in the middle of the object.
    auto garbage = LevelLayoutLoader::Parse("{\"number\": 3,", label, 3);
    ASSERT_FALSE(garbage.ok());
    EXPECT_EQ(garbage.error().rfind(label + ": not valid JSON: ", 0), 0u) << garbage.error();

    // The folder exists but holds no level files, so the failure comes from opening the file and
    // not from the root. The error still names the path under assets, not the temporary folder.
    const auto folder = std::filesystem::temp_directory_path() / "kestrel_levels_missing";
    std::filesystem::create_directories(folder);
    auto missing = LevelLayoutLoader::Load(3, folder);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().rfind("assets/levels/Level_3.json: cannot open the file", 0), 0u) << missing.error();
    // An empty root stands for an assets folder that could not be located, and it has its own
    // message.
    auto noRoot = LevelLayoutLoader::Load(3, std::filesystem::path());
    ASSERT_FALSE(noRoot.ok());
    EXPECT_NE(noRoot.error().find("the assets folder was not found"), std::string::npos);
}

TEST(LevelLoaderTest, NoInputCrashesTheLoader) {
    const json base = Shipped(82);
    const std::string text = base.dump();
    // Every truncation of the file.
    for (std::size_t cut = 0; cut < text.size(); cut += 97) {
        // Lengths go up in steps of 97 from the empty text and stay below the full size. Each cut
        // therefore lacks at least the closing brace and must be rejected.
        auto r = LevelLayoutLoader::Parse(text.substr(0, cut), "t", 82);
        EXPECT_FALSE(r.ok());
    }
    // Every value of the tree, one at a time, replaced by values of other types.
    const json replacements[] = {nullptr, "x", -1e30, 1e30, json::array(), json::object(), true, 0};
    std::vector<json::json_pointer> pointers;
    // Flattening yields one entry per leaf, keyed by its JSON pointer, which gives a list of every
    // place that can be overwritten.
    const json flat = base.flatten();
    for (const auto& item : flat.items()) {
        json::json_pointer p(item.key());
        pointers.push_back(p);
        // Adding the parent as well means that whole objects and lists get replaced, not only
        // single values. Siblings add the same parent again, so the list holds repeats.
        if (!p.empty()) pointers.push_back(p.parent_pointer());
    }
    int rejected = 0;
    // Takes every 29th pointer and tries all eight replacements on it, each in its own copy of the
    // level.
    for (std::size_t i = 0; i < pointers.size(); i += 29) {
        for (const json& value : replacements) {
            json level = base;
            level[pointers[i]] = value;
            // Enters after the text parser, since the edited tree is valid JSON by construction
            // and only the reading of fields and the checks are under test.
            auto r = LevelLayoutLoader::FromJson(level, "t", 82, &Shop());
            // Some replacements are legal, for instance a number put where a number belongs, so
            // acceptance is no failure. A rejection must carry a message, and the final check
            // makes sure that some took place.
            if (!r.ok()) {
                ++rejected;
                EXPECT_FALSE(r.error().empty());
            }
        }
    }
    EXPECT_GT(rejected, 0);
}

TEST(LevelLoaderTest, TheFallbackLevelPassesEveryCheck) {
    for (int n : {1, 41, 82}) {
        const LevelLayout fallback = LevelLayoutLoader::Fallback(n);
        EXPECT_EQ(fallback.number, n);
        // The checker returns an empty string when a level passes and the description of a problem
        // otherwise.
        EXPECT_EQ(LevelLayoutChecker::Check(fallback, "fallback"), "");
    }
}

TEST(LevelCheckerTest, HazardFootprintsCoverTheWholeMovement) {
    LevelObject hammer;
    hammer.kind = LevelObjectKind::Hammer;
    hammer.position = Vec3(1.0f, 0.0f, 50.0f);
    hammer.armLength = 3.0f;
    hammer.swingAngle = 30.0f;
    LevelFootprint fp;
    // The result says whether the object is a hazard at all; the footprint is filled in through
    // the second argument.
    ASSERT_TRUE(LevelLayoutChecker::HazardFootprint(hammer, fp));
    // sin 30 x 3 + half the head on each side.
    EXPECT_NEAR(fp.x0, 1.0f - 2.0f, 1e-4f);
    // The arm gives 3 x 0.5 = 1.5 m and half the head another 0.5 m, so the hammer at x 1 covers
    // -1 to 3.
    EXPECT_NEAR(fp.x1, 1.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(fp.z1 - fp.z0, LevelLayoutChecker::kHammerHead, 1e-4f);

    LevelObject saw;
    saw.kind = LevelObjectKind::Saw;
    saw.position = Vec3(0.0f, 0.0f, 30.0f);
    saw.radius = 0.5f;
    saw.travel = 2.0f;
    saw.rotationY = 90.0f;  // sweeping along the track instead of across it
    ASSERT_TRUE(LevelLayoutChecker::HazardFootprint(saw, fp));
    // The long side is the travel plus a radius at each end: 2 + 2 x 0.5 = 3 m. With the quarter
    // turn it lies along z, and only the blade's thickness is left across the track.
    EXPECT_NEAR(fp.z1 - fp.z0, 3.0f, 1e-3f);
    EXPECT_NEAR(fp.x1 - fp.x0, LevelLayoutChecker::kSawThickness, 1e-3f);

    LevelObject coin;
    coin.kind = LevelObjectKind::Coin;
    EXPECT_FALSE(LevelLayoutChecker::HazardFootprint(coin, fp));
}

}  // namespace
}  // namespace kestrel
