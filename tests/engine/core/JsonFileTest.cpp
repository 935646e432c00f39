/*
 * Checks reading JSON from disk: comments are accepted, and every failure returns false with a
 * message that starts with a name given by the caller. A fixture writes small files into a
 * temporary directory and removes it afterwards.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/JsonFile.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class JsonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kestrel-jsonfile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is used.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path dir_;
};

TEST_F(JsonFileTest, ReadsCommentedJsonAndNamesTheFileInEveryError) {
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(JsonFile::Read(Write("good.json", "// a note\n{\"a\": [1, 2]}\n"), "assets/good.json", out, error))
        << error;
    EXPECT_EQ(out["a"][1], 2);

    struct Case {
        fs::path path;
        const char* starts;
    };
    const Case cases[] = {
        {dir_ / "missing.json", "data/x.json: cannot open the file (No such file or directory)"},
        {Write("bad.json", "{\n  \"a\": tru\n}"), "data/x.json: not valid JSON: "},
        {Write("empty.json", ""), "data/x.json: not valid JSON: "},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(JsonFile::Read(c.path, "data/x.json", out, error)) << c.path;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix.
        EXPECT_EQ(error.rfind(c.starts, 0), 0u) << error;
    }
    error.clear();
    EXPECT_FALSE(JsonFile::Read(Write("bad2.json", "{\n  \"a\": tru\n}"), "data/x.json", out, error));
    EXPECT_NE(error.find("at line 3"), std::string::npos) << error;
}

}  // namespace
}  // namespace kestrel
