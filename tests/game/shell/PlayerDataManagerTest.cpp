/*
 * Checks the player profile: typed properties on PlayerDataManager that read and write a key-value
 * SettingsStore, plus the static key table used to dump, parse and reset it. Most tests set one
 * side, property or raw store key, and look at the other, which pins the saved format as well as
 * the behaviour. The fixture runs on the store that is current after Install(nullptr). The last
 * test installs a file-backed store instead and runs two engines one after the other to prove that
 * a profile survives a restart.
 */
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SettingsStore.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

class PlayerDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::Install(nullptr); }
    void TearDown() override { SettingsStore::Install(nullptr); }

    // Members are built in declaration order, so the engine must stay above data, whose
    // initialiser creates a GameObject. Both exist before SetUp resets the store, which works
    // because the properties look values up in the store on access.
    Engine engine{1};
    PlayerDataManager* data = GameObject::Create("Data")->AddComponent<PlayerDataManager>();
    SettingsStore& store() { return SettingsStore::Current(); }
};

TEST_F(PlayerDataManagerTest, FreshInstallDefaults) {
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->CurrentPvpRound(), 1);
    EXPECT_EQ(data->CurrentLeaderboardPlace(), 7625);
    EXPECT_EQ(data->CurrentEventDontDieNumber(), 1);
    EXPECT_EQ(data->CurrentEventSurvivalNumber(), 1);
    EXPECT_EQ(data->TotalCoins(), 0);
    EXPECT_TRUE(data->SoundEnabled());
    EXPECT_TRUE(data->VibrationEnabled());
    // False on an empty profile: the flag is stored state that a launch sets, not something worked
    // out from missing keys.
    EXPECT_FALSE(data->IsFirstSessionEver());
    EXPECT_EQ(data->PvPTimerStart(), DateTime::MinValue());
    EXPECT_EQ(data->LastQuitWasDuringGameMode(), GameMode::Battle);
    EXPECT_EQ(data->UnlockedItems(), PlayerDataManager::kDefaultUnlockedItems);
    for (const char* id :
         {"body_1", "hands_1", "legs_1", "helmet_1", "element_1", "element_2", "element_3", "element_4"}) {
        EXPECT_TRUE(data->IsUnlocked(id)) << id;
    }
    EXPECT_FALSE(data->IsUnlocked("body_2"));
    // Reading wrote nothing.
    EXPECT_TRUE(store().Keys().empty());
}

// Ids are stored back to back, often with no separator, so a hit counts only if the id really ends
// there. "body_1" in "body_12" fails because a digit follows, while "legs_2element_5" passes
// because another id follows. A stray letter is not enough, as "legs_2x" shows, and an empty id
// never matches.
TEST_F(PlayerDataManagerTest, IsUnlockedFindsAppendedIdsButNotPrefixes) {
    struct Case {
        const char* unlocked;
        const char* id;
        bool expected;
    };
    // The table below keeps raw pointers into this string, so it must outlive the cases and stay
    // unmodified.
    const std::string appended = std::string(PlayerDataManager::kDefaultUnlockedItems) + "body_7hands_3";
    const Case cases[] = {
        {appended.c_str(), "element_4", true},  // now followed by "b"
        {appended.c_str(), "body_7", true},     // followed by "h"
        {appended.c_str(), "hands_3", true},    // end of the string
        {appended.c_str(), "hands_7", false},
        {"body_12 hands_1", "body_1", false},  // body_1 only as a prefix of body_12
        {"body_12 hands_1", "body_12", true},
        {"body_12 body_1", "body_1", true},  // a later exact match counts
        {"legs_2,helmet_4", "legs_2", true},
        {"legs_2element_5", "legs_2", true},
        {"legs_2x", "legs_2", false},
        {"", "body_1", false},
        {"body_1", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerDataManager::IsUnlockedIn(c.unlocked, c.id), c.expected) << c.unlocked << " / " << c.id;
    }
    // Unlocking is plain appending: the setter stores the text as given and adds no separator.
    data->SetUnlockedItems(data->UnlockedItems() + "body_7");
    EXPECT_TRUE(data->UnlockedItems().ends_with("element_4body_7"));
    EXPECT_TRUE(data->IsUnlocked("element_4"));
    EXPECT_TRUE(data->IsUnlocked("body_7"));
}

TEST_F(PlayerDataManagerTest, ValuesGoStraightThroughTheStore) {
    data->SetTotalCoins(data->TotalCoins() + 25);
    EXPECT_EQ(store().GetInt("TotalCoins"), 25);
    // Changing the store behind the property's back must show at once, which proves that the
    // manager keeps no cached copy.
    store().SetInt("TotalCoins", 90);
    EXPECT_EQ(data->TotalCoins(), 90);

    data->SetSoundEnabled(false);
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store().GetInt("SoundEnabled", -1), 0);
    data->SetSoundEnabled(true);
    EXPECT_EQ(store().GetInt("SoundEnabled", -1), 1);

    data->SetRobotAssemblyProgress(0.42f);
    EXPECT_FLOAT_EQ(store().GetFloat("RobotAssemblyProgress"), 0.42f);

    data->SetLastQuitWasDuringGameMode(GameMode::EventsSurvival);
    // The mode is saved by its name, not by its number, so renaming an enumerator would change the
    // save format.
    EXPECT_EQ(store().GetString("LastQuitWasDuringGameMode"), "EventsSurvival");
}

TEST_F(PlayerDataManagerTest, BadStoredValuesReadAsTheFormatSays) {
    // Only 1 reads as true. Other integers read as false, even for SoundEnabled, whose default is
    // true; the default applies to a missing key, not to an odd number.
    store().SetInt("EventDontDiePaid", 7);
    EXPECT_FALSE(data->EventDontDiePaid());
    store().SetInt("SoundEnabled", 2);
    EXPECT_FALSE(data->SoundEnabled());
    store().SetInt("VibrationEnabled", 1);
    EXPECT_TRUE(data->VibrationEnabled());
    // A value of the wrong kind reads as the default.
    store().SetString("TotalCoins", "lots");
    EXPECT_EQ(data->TotalCoins(), 0);

    // A date must be a whole non-negative number that fits the tick type. Trailing text and
    // overflow reject the entire value instead of keeping the part that parsed.
    for (const char* text : {"not a date", "", "-5", "12abc", "99999999999999999999999"}) {
        store().SetString("PvPTimerStart", text);
        EXPECT_EQ(data->PvPTimerStart(), DateTime::MinValue()) << text;
    }
    store().SetInt("LastSessionDate", 5);  // not even a string
    EXPECT_EQ(data->LastSessionDate(), DateTime::MinValue());

    struct ModeCase {
        const char* stored;
        GameMode expected;
    };
    // Names match exactly, including case, and a number is not taken as an enum value. What is not
    // recognised falls back to Battle.
    for (const ModeCase& c :
         {ModeCase{"", GameMode::Battle}, ModeCase{"Battle", GameMode::Battle}, ModeCase{"PvP", GameMode::PvP},
          ModeCase{"pvp", GameMode::Battle}, ModeCase{"EventsSurvival", GameMode::EventsSurvival},
          ModeCase{"EventsDontDie", GameMode::EventsDontDie}, ModeCase{"3", GameMode::Battle}}) {
        store().SetString("LastQuitWasDuringGameMode", c.stored);
        EXPECT_EQ(data->LastQuitWasDuringGameMode(), c.expected) << c.stored;
    }
}

// Ticks are stored as decimal text. Clearing a date writes "0" and keeps the key, so an unset
// timer can be either a missing key or a zero; both read as MinValue.
TEST_F(PlayerDataManagerTest, DatesAreStoredAsTickStrings) {
    const DateTime when = DateTime::FromCalendar(2026, 3, 1, 10, 30, 15);
    data->SetMissionTimerStart(when);
    EXPECT_EQ(store().GetString("MissionTimerStart"), std::to_string(when.ticks));
    EXPECT_EQ(data->MissionTimerStart(), when);
    data->SetMissionTimerStart(DateTime::MinValue());
    EXPECT_EQ(store().GetString("MissionTimerStart"), "0");
    store().SetString("MissionTimerStart", "638765280000000000");
    EXPECT_EQ(data->MissionTimerStart().ticks, 638765280000000000);
}

// This getter has a side effect: the first read creates the id and stores it, and later reads
// return the same one. The pattern requires a version 4 UUID in lower case, with 4 opening the
// third group and 8, 9, a or b opening the fourth.
TEST_F(PlayerDataManagerTest, UniqueUserIdIsGeneratedOnceOnFirstRead) {
    EXPECT_FALSE(store().HasKey("UniqueUserId"));
    const std::string id = data->UniqueUserId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(data->UniqueUserId(), id);
    EXPECT_EQ(store().GetString("UniqueUserId"), id);
    EXPECT_NE(PlayerDataManager::NewUuid(), PlayerDataManager::NewUuid());
}

TEST_F(PlayerDataManagerTest, KeyTableMatchesTheProperties) {
    // The count is fixed on purpose, so adding or removing a profile key has to be matched here.
    EXPECT_EQ(PlayerDataManager::Keys().size(), 59u);
    const ProfileKey* level = PlayerDataManager::FindKey("CurrentLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->encoding, ProfileEncoding::Int);
    EXPECT_EQ(level->intDefault, 1);
    EXPECT_EQ(PlayerDataManager::FindKey("currentlevel"), nullptr);
    // Each date key carries its own clock kind. It decides how text with an offset is parsed and
    // whether a dumped date ends in Z.
    EXPECT_EQ(PlayerDataManager::FindKey("LastVipRewardEarnedDate")->clock, ProfileClock::Local);
    EXPECT_EQ(PlayerDataManager::FindKey("PvPTimerStart")->clock, ProfileClock::Utc);
}

TEST_F(PlayerDataManagerTest, ResetAllBringsBackEveryDefaultAndKeepsOtherKeys) {
    // Taken before the changes as the reference for the defaults. The dump includes the user id,
    // so that key is already generated here.
    nlohmann::ordered_json fresh = PlayerDataManager::DumpAll();
    const std::string firstId = data->UniqueUserId();
    data->SetTotalCoins(900);
    data->SetCurrentLevel(40);
    data->SetSoundEnabled(false);
    data->SetPvPTimerStart(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0));
    data->SetUnlockedItems("body_9");
    data->SetLastQuitWasDuringGameMode(GameMode::PvP);
    data->SetRobotAssemblyProgress(0.4f);
    store().SetInt("SomethingElse", 3);

    PlayerDataManager::ResetAll();
    for (const ProfileKey& key : PlayerDataManager::Keys()) {
        // A generated key may be filled in again, so its absence is not required; its new value is
        // compared below.
        if (key.generated) continue;
        EXPECT_FALSE(store().HasKey(key.name)) << key.name;
    }
    nlohmann::ordered_json after = PlayerDataManager::DumpAll();
    EXPECT_NE(after["UniqueUserId"], firstId);
    // The two ids differ by design and must leave both dumps before the rest can be compared.
    fresh.erase("UniqueUserId");
    after.erase("UniqueUserId");
    EXPECT_EQ(after, fresh);
    // The reset works from the key table, so a key outside it survives.
    EXPECT_EQ(store().GetInt("SomethingElse"), 3);
}

TEST_F(PlayerDataManagerTest, DumpDecodesEveryKey) {
    data->SetTotalGems(12);
    data->SetUnfinishedLevelProgress(0.1f);
    data->SetEventDontDiePaid(true);
    data->SetPvPTimerStart(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0));
    data->SetLastVipRewardEarnedDate(DateTime::FromCalendar(2026, 3, 2, 8, 15, 0));
    store().SetString("LastLevelStartParams", "{not json");

    const nlohmann::ordered_json dump = PlayerDataManager::DumpAll();
    EXPECT_EQ(dump.size(), PlayerDataManager::Keys().size());
    EXPECT_EQ(dump["TotalGems"], 12);
    EXPECT_EQ(dump["CurrentLevel"], 1);
    // 0.1f widened to double is about 0.10000000149, so a plain cast would fail here. The dump has
    // to give the short decimal value.
    EXPECT_EQ(dump["UnfinishedLevelProgress"].get<double>(), 0.1);
    EXPECT_EQ(dump["EventDontDiePaid"], true);
    EXPECT_EQ(dump["SoundEnabled"], true);
    // UTC dates end in Z and local dates carry no suffix. A date that was never set becomes null
    // instead of a year 1 timestamp.
    EXPECT_EQ(dump["PvPTimerStart"], "2026-03-01T10:00:00Z");
    EXPECT_EQ(dump["LastVipRewardEarnedDate"], "2026-03-02T08:15:00");
    EXPECT_TRUE(dump["MissionTimerStart"].is_null());
    EXPECT_EQ(dump["LastQuitWasDuringGameMode"], "Battle");
    // Stored text is passed on as a string even when it is not valid JSON, so a damaged value
    // cannot break the dump.
    EXPECT_EQ(dump["LastLevelStartParams"], "{not json");
    EXPECT_EQ(dump["UniqueUserId"].get<std::string>().size(), 36u);
    // The default dump has to stay on one line, and the ordered JSON type keeps the entries in
    // insertion order, with TotalCoins first.
    EXPECT_EQ(dump.dump().find('\n'), std::string::npos);
    EXPECT_EQ(dump.begin().key(), "TotalCoins");
}

// Text is parsed by the encoding of its key. 99999999999 is refused because it does not fit a
// 32-bit integer. The same 12:00+02:00 becomes 10:00Z under a UTC key but keeps its 12:00 wall
// time under a local one. "unset" is accepted for a date and decodes to null.
TEST_F(PlayerDataManagerTest, WriteEncodedParsesByTheKeysType) {
    struct Case {
        const char* key;
        const char* text;
        bool ok;
        nlohmann::json decoded;  // checked when ok
    };
    const Case cases[] = {
        {"TotalCoins", "250", true, 250},
        {"TotalCoins", "-3", true, -3},
        {"TotalCoins", "2.5", false, nullptr},
        {"TotalCoins", "many", false, nullptr},
        {"TotalCoins", "99999999999", false, nullptr},
        {"RobotAssemblyProgress", "0.5", true, 0.5},
        {"RobotAssemblyProgress", "nan", false, nullptr},
        {"SoundEnabled", "false", true, false},
        {"SoundEnabled", "1", true, true},
        {"SoundEnabled", "0", true, false},
        {"SoundEnabled", "true", true, true},
        {"SoundEnabled", "yes", false, nullptr},
        {"PvPTimerStart", "2026-03-01T12:00:00+02:00", true, "2026-03-01T10:00:00Z"},
        {"PvPTimerStart", "638765280000000000", true, DateTime::FromTicks(638765280000000000).ToIso8601()},
        {"PvPTimerStart", "unset", true, nullptr},
        {"PvPTimerStart", "tomorrow", false, nullptr},
        {"LastSessionDate", "2026-03-01T12:00:00+02:00", true, "2026-03-01T12:00:00"},
        {"LastSessionDate", "2026-03-01", true, "2026-03-01T00:00:00"},
        {"NewItems", "body_7,", true, "body_7,"},
        {"LastQuitWasDuringGameMode", "PvP", true, "PvP"},
    };
    for (const Case& c : cases) {
        const ProfileKey* key = PlayerDataManager::FindKey(c.key);
        ASSERT_NE(key, nullptr) << c.key;
        // Each case starts from an empty store, so finding no key after a refusal proves that
        // nothing was written.
        store().DeleteAll();
        std::string error;
        EXPECT_EQ(PlayerDataManager::WriteEncoded(*key, c.text, error), c.ok) << c.key << " = " << c.text;
        if (c.ok) {
            EXPECT_TRUE(error.empty());
            EXPECT_EQ(PlayerDataManager::ReadDecoded(*key), c.decoded) << c.key << " = " << c.text;
        } else {
            // The error must name the key, so that whoever entered the value can tell which one
            // was refused.
            EXPECT_NE(error.find(c.key), std::string::npos) << error;
            EXPECT_FALSE(store().HasKey(c.key)) << "nothing written for " << c.key << " = " << c.text;
        }
    }
    // Bools are stored as the integers the save format uses.
    std::string error;
    ASSERT_TRUE(PlayerDataManager::WriteEncoded(*PlayerDataManager::FindKey("RateUsPopupShown"), "true", error));
    EXPECT_EQ(store().GetInt("RateUsPopupShown"), 1);
}

// Uses no fixture because each run needs its own engine and its own file store, opened on the same
// directory.
TEST(PlayerDataFileTest, AProfileWrittenByOneRunIsReadIdenticallyByTheNext) {
    // The random suffix keeps test runs that share the temp directory apart.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kestrel-profile-" + PlayerDataManager::NewUuid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    nlohmann::ordered_json first;
    {
        Engine engine(1);
        std::string message;
        SettingsStore::Install(FileSettingsStore::Open(dir, message));
        ASSERT_TRUE(message.empty()) << message;
        auto* data = GameObject::Create("Data")->AddComponent<PlayerDataManager>();
        data->SetTotalCoins(1234);
        data->SetRobotAssemblyProgress(0.34f);
        data->SetUnfinishedLevelTimeSpent(17.25f);
        data->SetVibrationEnabled(false);
        data->SetEventEndlessSurvivalCompletedDate(DateTime::FromCalendar(2026, 1, 31, 23, 59, 59, 123));
        data->SetUnlockedItems(data->UnlockedItems() + "body_7");
        data->SetNewItems("body_7,");
        data->SetActiveMissions("collect_coins_500:3,");
        data->SetLastQuitWasDuringGameMode(GameMode::PvP);
        // Reading the id creates it before the save. Without a saved id the second run would
        // generate another and the dumps would differ.
        data->UniqueUserId();
        first = PlayerDataManager::DumpAll();
        // The save must come before the store is replaced below, because the next run sees only
        // what reached the disk.
        ASSERT_TRUE(data->ForceSave());
        SettingsStore::Install(nullptr);
    }
    {
        Engine engine(2);
        std::string message;
        SettingsStore::Install(FileSettingsStore::Open(dir, message));
        auto* data = GameObject::Create("Data")->AddComponent<PlayerDataManager>();
        // The whole dump is compared before the single values, so keys without a check of their
        // own, such as the date with milliseconds, are covered too.
        EXPECT_EQ(PlayerDataManager::DumpAll(), first);
        EXPECT_EQ(data->TotalCoins(), 1234);
        EXPECT_FLOAT_EQ(data->RobotAssemblyProgress(), 0.34f);
        EXPECT_TRUE(data->IsUnlocked("body_7"));
        SettingsStore::Install(nullptr);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrel
