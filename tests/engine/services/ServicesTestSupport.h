/*
 * Provides the fixture and file helpers shared by the service tests. SetUp points the global
 * directory, clock, settings and services at test versions before it starts recording the log, and
 * TearDown undoes this after destroying the engine. Tests drive time themselves through Tick.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/Services.h"

namespace kestrel::test {

// A file that cannot be opened reads as an empty string, just like an empty file.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

// A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An engine, a scratch data directory, a fixed wall clock, fresh services and a recorder
// of every log line.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run in parallel out of each other's files.
        dataDir = std::filesystem::temp_directory_path() / ("kestrel-services-" + std::to_string(::getpid()) + "-" +
                                                            info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dataDir);
        DataDirectory::Set(dataDir);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0)));
        SettingsStore::Install(nullptr);
        Services::Reset();
        // Installed last, so lines logged during setup do not count in logLines.
        Log::SetSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        engine.reset();
        Services::Reset();
        // The sink captures this fixture and must not outlive it.
        Log::SetSink(nullptr);
        SettingsStore::Install(nullptr);
        Clock::Reset();
        DataDirectory::Reset();
        // The error code overload keeps a failed cleanup from throwing.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Tick(float seconds) { engine->TickSeconds(seconds); }

    // Built with the fixture, so it exists before SetUp runs.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(1);
    std::filesystem::path dataDir;
    std::vector<std::string> logLines;
};

}  // namespace kestrel::test
