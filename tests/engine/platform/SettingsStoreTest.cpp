/*
 * Exercises the settings stores against real files in a scratch directory, alongside the in-memory
 * store used when no file can be kept. The fixture installs a fake clock and a log recorder, which
 * are process-wide like the current store, so each test must leave them reset. A typical test sets
 * values, lets a save happen through Save, destruction, autosave or an application pause, and then
 * reads the file back through a second store. Others plant broken files or directories first and
 * check what is moved aside, logged and still usable.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/internal/SettingsAutosave.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, so results can be compared exactly. A file that cannot
// be opened yields an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces any existing content but does not create missing directories. The data is flushed when
// the stream is destroyed on return, so a store opened next sees it.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<fs::path> CorruptFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (e.path().filename().string().rfind("settings.corrupt-", 0) == 0) found.push_back(e.path());
    }
    // Directory iteration has no specified order, so the sort keeps results stable.
    std::sort(found.begin(), found.end());
    return found;
}

// Unlike ==, this tells -0.0 from 0.0, and it can match a NaN with itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A scratch data directory, a fixed clock for the corrupt-file names and a log recorder.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        // The process id separates test processes running side by side, and the counter separates
        // tests within one process. Ids are reused, so leftovers under the same name are removed
        // first.
        dir_ = fs::temp_directory_path() /
               ("kestrel-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The 60 is the local offset in minutes: 09:30:05 UTC is 10:30:05 local, which is where
        // 103005 in the expected file names comes from.
        clock_ = std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 30, 5), 60);
        Clock::Install(clock_);
        // The sink captures this, so it must be removed before the fixture is destroyed.
        Log::SetSink([this](LogLevel level, const std::string& text) { logs_.push_back({level, text}); });
    }
    void TearDown() override {
        // This goes first because destroying the current store saves pending changes, which needs
        // the scratch directory. The directory is removed last.
        SettingsStore::Install(nullptr);
        Log::SetSink(nullptr);
        Clock::Reset();
        fs::remove_all(dir_);
    }
    fs::path file() const { return dir_ / FileSettingsStore::kFileName; }
    std::unique_ptr<SettingsStore> OpenStore() {
        std::string message;
        auto store = FileSettingsStore::Open(dir_, message);
        // An empty message means the file store was opened and not the memory fallback. Damaged
        // files also pass here, since they are reported through the log alone. ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_EQ(message, "");
        return store;
    }
    std::size_t Count(LogLevel level) const {
        return std::count_if(logs_.begin(), logs_.end(), [&](const auto& l) { return l.first == level; });
    }

    fs::path dir_;
    std::shared_ptr<FakeClock> clock_;
    std::vector<std::pair<LogLevel, std::string>> logs_;
};

// The behaviour both backends share.
class SettingsBackendTest : public SettingsFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the backend: true opens a file store in the scratch directory, false
    // creates a memory store.
    std::unique_ptr<SettingsStore> Make() {
        if (GetParam()) return OpenStore();
        return std::make_unique<MemorySettingsStore>();
    }
};

TEST_P(SettingsBackendTest, TypedValuesByKey) {
    auto store = Make();
    EXPECT_FALSE(store->HasKey("Coins"));
    EXPECT_EQ(store->GetInt("Coins"), 0);
    EXPECT_EQ(store->GetInt("Coins", 7), 7);
    // Reading missing keys must neither create them nor mark the store as changed.
    EXPECT_FALSE(store->IsDirty());

    store->SetInt("Coins", 120);
    store->SetFloat("Volume", 0.75f);
    store->SetString("Name", "Ada");
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(store->GetInt("Coins"), 120);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("Name"), "Ada");

    // Another type reads as the default, and a set of another type replaces the value.
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("Coins", "none"), "none");
    store->SetString("Coins", "many");
    EXPECT_EQ(store->GetInt("Coins", -1), -1);
    EXPECT_EQ(store->Value("Coins"), SettingsValue{std::string("many")});
    EXPECT_EQ(store->Value("Missing"), SettingsValue{});

    // Keys come back sorted, not in the order they were set (Coins, Volume, Name).
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Coins", "Name", "Volume"}));
    store->DeleteKey("Name");
    // Deleting a key that is already gone is allowed and does nothing.
    store->DeleteKey("Name");
    EXPECT_FALSE(store->HasKey("Name"));
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());

    // Writing what is already there is not a change.
    store->SetFloat("Volume", 0.75f);
    EXPECT_FALSE(store->IsDirty());
    store->DeleteKey("Unknown");
    EXPECT_FALSE(store->IsDirty());
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->IsDirty());
}

TEST_P(SettingsBackendTest, InvalidUtf8IsReplacedNotStored) {
    auto store = Make();
    // The literal is split because a hex escape takes every hex digit that follows, and the e of
    // "end" is one. Each of the two bad bytes becomes its own U+FFFD, written EF BF BD in UTF-8.
    store->SetString("Name",
                     "ok\xff\xfe"
                     "end");
    EXPECT_EQ(store->GetString("Name"),
              "ok\xEF\xBF\xBD\xEF\xBF\xBD"
              "end");
    store->SetInt("bad\xc0key", 1);
    EXPECT_TRUE(store->HasKey("bad\xEF\xBF\xBDkey"));
    // Lookups clean the key the same way as writes, so the caller's original spelling still finds
    // the value.
    EXPECT_EQ(store->GetInt("bad\xc0key"), 1);
    // Three calls passed invalid bytes, yet two warnings are expected, one for the bad value and
    // one for the bad key that was set.
    EXPECT_EQ(Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(store->Save());
}

// Bool() runs the suite with false and then true; the lambda turns these into readable test names.
INSTANTIATE_TEST_SUITE_P(Backends, SettingsBackendTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

using FileSettingsTest = SettingsFixture;

TEST_F(FileSettingsTest, ValuesSurviveReopeningExactly) {
    // JSON has no number for infinity or NaN, and -0.0 and the smallest denormal are easily lost
    // in text, so these show whether the stored form is exact.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The zero byte is appended as a char because building a string from a plain literal would
    // stop at it.
    const std::string weird = std::string("quote\" back\\ nl\n tab\t nul") + '\0' + " ключ 🎯";
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat(fmt::format("f{}", i), floats[i]);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetString("ключ 🎯", weird);
        store->SetString("", "empty key");
        ASSERT_TRUE(store->Save());
    }
    // No temporary file may be left behind after a successful save.
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
    const auto doc = nlohmann::json::parse(ReadFile(file()));
    EXPECT_EQ(doc["version"], 1);
    // Values are stored under the name of their type, so an int and a float stay distinct after
    // reloading.
    EXPECT_EQ(doc["values"]["max"], (nlohmann::json{{"int", 2147483647}}));

    auto store = OpenStore();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // 42 is not among the stored values, so a lost entry cannot pass as a default.
        const float f = store->GetFloat(fmt::format("f{}", i), 42.0f);
        // NaN needs to come back as some NaN; its exact bits are not required to survive.
        EXPECT_TRUE(SameBits(f, floats[i]) || (std::isnan(f) && std::isnan(floats[i]))) << i << ": " << f;
    }
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetString("ключ 🎯"), weird);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_FALSE(store->IsDirty());
    EXPECT_TRUE(logs_.empty());
}

TEST_F(FileSettingsTest, DestructionSavesPendingChanges) {
    { OpenStore()->SetInt("Level", 4); }
    EXPECT_EQ(OpenStore()->GetInt("Level"), 4);
    // Installing a new current store destroys, and so saves, the old one.
    SettingsStore::Install(OpenStore());
    SettingsStore::Current().SetInt("Level", 5);
    SettingsStore::Install(nullptr);
    EXPECT_EQ(OpenStore()->GetInt("Level"), 5);
    // With nothing installed, Current still returns a usable store, one that lives in memory.
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&SettingsStore::Current()), nullptr);
}

TEST_F(FileSettingsTest, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // The rows range from text that is not JSON, through a wrong root type, version or values
    // member, to a file cut off before its last brace. The long run of brackets would exhaust the
    // stack of a parser that recurses once per level.
    const std::string cases[] = {
        "{not json",
        "",
        "[]",
        "\xff\xfe{}",
        "{\"version\": 2, \"values\": {}}",
        "{\"version\": 1}",
        "{\"version\": 1, \"values\": []}",
        "{\"version\": 1, \"values\": {\"a\": {\"int\": 1}}",
        std::string(100000, '['),
    };
    for (const std::string& text : cases) {
        // Starting from an empty directory keeps the plain aside name free. The clock does not
        // move, so a copy left from the previous row would force a numbered name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        logs_.clear();
        WriteFile(file(), text);
        auto store = OpenStore();
        EXPECT_TRUE(store->Keys().empty()) << text.substr(0, 40);
        EXPECT_FALSE(fs::exists(file())) << text.substr(0, 40);
        // Local time names the copy, so a player finds it by the time they saw.
        const fs::path aside = dir_ / "settings.corrupt-20260301-103005.json";
        ASSERT_TRUE(fs::exists(aside)) << text.substr(0, 40);
        EXPECT_EQ(ReadFile(aside), text);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_EQ(logs_[0].first, LogLevel::Warning);
        EXPECT_NE(logs_[0].second.find("settings.corrupt-20260301-103005.json"), std::string::npos);

        // After the bad file is moved away, the store must still be able to write a new one in its
        // place.
        store->SetInt("Fresh", 1);
        EXPECT_TRUE(store->Save());
        EXPECT_EQ(OpenStore()->GetInt("Fresh"), 1);
    }
}

// The fake clock stands still, so both copies want the same name. The second gets the suffix -1
// and must not overwrite the first.
TEST_F(FileSettingsTest, SecondCorruptFileInTheSameSecondGetsItsOwnName) {
    WriteFile(file(), "garbage 1");
    OpenStore();
    WriteFile(file(), "garbage 2");
    OpenStore();
    const auto found = CorruptFiles(dir_);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(ReadFile(dir_ / "settings.corrupt-20260301-103005.json"), "garbage 1");
    EXPECT_EQ(ReadFile(dir_ / "settings.corrupt-20260301-103005-1.json"), "garbage 2");
}

TEST_F(FileSettingsTest, MalformedEntriesAreDroppedAndTheOriginalKept) {
    // Three of the nine entries are valid. 9999999999 exceeds the int maximum of 2147483647, 1e300
    // exceeds the float range, and an entry with two types is ambiguous, so it is dropped rather
    // than guessed.
    const std::string text = R"({"version": 1, "values": {
        "good": {"int": 3}, "alsoGood": {"float": 1.5}, "name": {"string": "x"},
        "wrongType": {"int": "three"}, "tooBig": {"int": 9999999999}, "hugeFloat": {"float": 1e300},
        "twoTypes": {"int": 1, "float": 2}, "unknownType": {"bool": true}, "bare": 5}})";
    WriteFile(file(), text);
    auto store = OpenStore();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"alsoGood", "good", "name"}));
    EXPECT_EQ(store->GetInt("good"), 3);
    // The store now differs from the file, so it starts dirty and the reduced set will be saved.
    // That is why a full copy of the original has to exist. The six dropped entries share one
    // warning.
    EXPECT_TRUE(store->IsDirty());
    ASSERT_EQ(CorruptFiles(dir_).size(), 1u);
    EXPECT_EQ(ReadFile(CorruptFiles(dir_)[0]), text);
    EXPECT_EQ(Count(LogLevel::Warning), 1u);
}

TEST_F(FileSettingsTest, MissingDataDirectoryIsCreated) {
    const fs::path nested = dir_ / "a" / "b" / "c";
    // Open must clear the caller's message on success, so it starts with text in it.
    std::string message = "stale";
    auto store = FileSettingsStore::Open(nested, message);
    EXPECT_EQ(message, "");
    ASSERT_NE(dynamic_cast<FileSettingsStore*>(store.get()), nullptr);
    EXPECT_TRUE(fs::is_directory(nested));
    store->SetInt("x", 1);
    EXPECT_TRUE(store->Save());
    EXPECT_TRUE(fs::exists(nested / "settings.json"));
    EXPECT_TRUE(logs_.empty());
}

TEST_F(FileSettingsTest, UnwritableDataDirectoryFallsBackToMemory) {
    // A path under a regular file cannot be created, even by root.
    WriteFile(dir_ / "plain-file", "x");
    // The bad paths are a child of a regular file, the regular file itself, and an empty path.
    for (const fs::path& bad : {dir_ / "plain-file" / "sub", dir_ / "plain-file", fs::path()}) {
        logs_.clear();
        std::string message;
        auto store = FileSettingsStore::Open(bad, message);
        ASSERT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr) << bad;
        EXPECT_NE(message, "") << bad;
        ASSERT_EQ(logs_.size(), 1u) << bad;
        EXPECT_EQ(logs_[0].second, message);
        store->SetInt("Coins", 5);
        EXPECT_EQ(store->GetInt("Coins"), 5);
        // Saving in memory succeeds, so callers need no special case for the fallback.
        EXPECT_TRUE(store->Save());
    }
}

TEST_F(FileSettingsTest, FailedSaveReportsFailureOnceAndStaysDirty) {
    const fs::path sub = dir_ / "sub";
    std::string message;
    auto store = FileSettingsStore::Open(sub, message);
    ASSERT_NE(dynamic_cast<FileSettingsStore*>(store.get()), nullptr);
    // The folder disappears under the running game and a file takes its place.
    fs::remove_all(sub);
    WriteFile(sub, "x");
    store->SetInt("Coins", 5);
    const std::uint64_t saves = store->saveCount();
    EXPECT_FALSE(store->Save());
    // The second failure returns false again but adds no log entry, so repeated autosave attempts
    // would not flood the log.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->IsDirty());
    EXPECT_EQ(Count(LogLevel::Error), 1u);
    // Only a save that reached the disk counts (the page copies the file to its storage then).
    EXPECT_EQ(store->saveCount(), saves);

    fs::remove(sub);
    fs::create_directories(sub);
    // The failure is not permanent: once the directory is back, the same store writes the pending
    // value without it being set again.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_EQ(store->saveCount(), saves + 1);
    store.reset();
    // The first store is destroyed before this, so the value can come only from the file.
    EXPECT_EQ(FileSettingsStore(sub / "settings.json").GetInt("Coins"), 5);
}

TEST_F(FileSettingsTest, AutosaveWithinFiveSecondsOfTheFirstChange) {
    Engine engine(1);
    SettingsStore::Install(OpenStore());
    // Opens a separate store on each call, so it reports what is on disk and not what the current
    // store holds. -1 means the file or the key is missing.
    auto saved = [&] { return FileSettingsStore(file()).GetInt("Coins", -1); };

    engine.TickSeconds(1.0f);
    SettingsStore::Current().SetInt("Coins", 1);
    EXPECT_NE(engine.FindModule<SettingsAutosave>(), nullptr);
    // Changes every frame do not push the save back.
    for (int frame = 0; frame < 4 * 60 + 50; ++frame) {
        SettingsStore::Current().SetInt("Coins", 2 + frame);
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(saved(), -1);
    EXPECT_TRUE(SettingsStore::Current().IsDirty());
    engine.TickSeconds(0.2f);
    EXPECT_EQ(saved(), 2 + 4 * 60 + 49);
    EXPECT_FALSE(SettingsStore::Current().IsDirty());

    // Nothing changed, nothing written.
    fs::remove(file());
    engine.TickSeconds(10.0f);
    EXPECT_FALSE(fs::exists(file()));

    // Going to the background saves at once.
    SettingsStore::Current().SetInt("Coins", 99);
    // One frame is far too short for the timer, so the later save can come only from the pause.
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(saved(), -1);
    engine.SendApplicationPause(true);
    EXPECT_EQ(saved(), 99);
}

TEST_F(FileSettingsTest, StoreTickDrivesTheAutosaveWithoutAnEngine) {
    auto store = OpenStore();
    // Time spent with nothing to save does not count toward the delay. Otherwise these 100 seconds
    // would make the store save as soon as a value changed.
    store->Tick(100.0);
    EXPECT_FALSE(fs::exists(file()));
    store->SetInt("Coins", 3);
    store->Tick(4.9);
    EXPECT_FALSE(fs::exists(file()));
    // 4.9 + 0.1 reaches exactly five seconds, so the limit itself must trigger the save.
    store->Tick(0.1);
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(store->IsDirty());
    store->SetInt("Coins", 4);
    // Negative and NaN steps must not trigger a save, so the change stays pending.
    store->Tick(-50.0);
    store->Tick(std::nan(""));
    EXPECT_TRUE(store->IsDirty());
}

}  // namespace
}  // namespace kestrel
