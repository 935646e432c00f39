/*
 * Checks how the assets folder is found and overridden, and what the loaders report when files
 * there are missing or readable. Each test works in a scratch tree on disk with an empty config
 * folder and adds the files it needs. The root override is global, so tests that set it depend on
 * TearDown to clear it.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "game/configs/Assets.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A scratch folder holding tree/assets/config, removed afterwards.
class AssetsFolder : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id make the folder unique, so tests running in parallel
        // processes do not delete each other's files.
        base_ = fs::temp_directory_path() /
                (std::string("kestrel-assets-") + info->name() + "-" + std::to_string(static_cast<long>(::getpid())));
        // An aborted run may have left a folder of the same name, and its files would upset the
        // tests that expect missing ones.
        fs::remove_all(base_);
        fs::create_directories(base_ / "tree" / "assets" / "config");
        fs::create_directories(base_ / "tree" / "build" / "tests");
    }
    void TearDown() override {
        // Clears the override before the folder it may point to is deleted.
        Assets::SetRoot({});
        fs::remove_all(base_);
    }
    fs::path assets() const { return base_ / "tree" / "assets"; }
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path base_;
};

TEST_F(AssetsFolder, FindFromWalksUpToTheAssetsFolder) {
    // The search goes from the start folder through its parents. It finds assets from two levels
    // below tree, but not from base_, because it does not look down into tree.
    EXPECT_EQ(Assets::FindFrom(base_ / "tree" / "build" / "tests"), assets());
    EXPECT_EQ(Assets::FindFrom(base_ / "tree"), assets());
    EXPECT_EQ(Assets::FindFrom(base_), fs::path());
    EXPECT_EQ(Assets::FindFrom({}), fs::path());
}

TEST_F(AssetsFolder, OverrideWinsUntilCleared) {
    // The root found without an override depends on where the tests run, so it is remembered here
    // and not spelled out.
    const fs::path found = Assets::Root();
    Assets::SetRoot(assets());
    EXPECT_EQ(Assets::Root(), assets());
    EXPECT_EQ(Assets::ConfigPath("missions.json"), assets() / "config" / "missions.json");
    Assets::SetRoot({});
    EXPECT_EQ(Assets::Root(), found);
}

TEST_F(AssetsFolder, LoadNamesTheFileThatCannotBeRead) {
    // The message names the file relative to the assets folder, not by its scratch path, so the
    // text is the same on every machine.
    auto missing = ConfigLoader::Load<MissionConfigs>(assets());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "assets/config/missions.json: cannot open the file (No such file or directory)");

    // An empty root stands for a folder that was not found and gets a message of its own.
    auto noRoot = ConfigLoader::Load<MissionConfigs>(fs::path());
    ASSERT_FALSE(noRoot.ok());
    EXPECT_EQ(noRoot.error(),
              "assets/config/missions.json: the assets folder was not found (looked beside the executable and in "
              "the working folder)");

    auto text = ConfigLoader::LoadText("bot_names.txt", assets());
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error(), "assets/bot_names.txt: cannot open the file (No such file or directory)");
}

TEST_F(AssetsFolder, LoadReadsTheFileBelowTheRoot) {
    Write(assets() / "config" / "survival_rewards.json",
          R"({"configs": [{"type": "Shield", "icon": "icon_shield", "title": "Shield"}]})");
    Write(assets() / "bot_names.txt", "Blaze\nNova");
    Assets::SetRoot(assets());
    // With no folder passed, the loader uses the root set just above.
    auto rewards = ConfigLoader::Load<SurvivalRewardConfigs>();
    ASSERT_TRUE(rewards.ok()) << rewards.error();
    EXPECT_EQ(rewards.value().configs.at(0).title, "Shield");
    auto names = ConfigLoader::LoadText("bot_names.txt");
    ASSERT_TRUE(names.ok()) << names.error();
    EXPECT_EQ(names.value(), "Blaze\nNova");
    // The first missing record file stops LoadAll with its own message.
    auto all = ConfigLoader::LoadAll();
    ASSERT_FALSE(all.ok());
    EXPECT_EQ(all.error(), "assets/config/audio.json: cannot open the file (No such file or directory)");
}

}  // namespace
}  // namespace kestrel
