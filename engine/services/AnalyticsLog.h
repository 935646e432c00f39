#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kestrel {

// Parameters of an analytics event, kept in the order they were given.
using AnalyticsParameters = nlohmann::ordered_json;

struct AnalyticsRecord {
    std::string service;
    std::string event;
    AnalyticsParameters parameters = AnalyticsParameters::object();
    std::string time;  // ISO-8601 UTC from the wall clock
};

// What the local analytics services report: one JSON line per event appended to a file,
//   {"service":"event_analytics","event":"level_start","parameters":{...},"time":"2026-03-01T10:00:00Z"}
// and the latest kCapacity records in memory. The file and its folder are created when the
// first record arrives; a write failure is reported once and the records stay in memory.
class AnalyticsLog {
public:
    static constexpr std::size_t kCapacity = 1000;
    static constexpr const char* kFileName = "analytics.jsonl";

    // An empty path keeps the records in memory only.
    explicit AnalyticsLog(std::filesystem::path file = {});
    // analytics.jsonl in the data directory.
    static std::filesystem::path DefaultPath();

    // Parameters that are not a JSON object are kept under "value"; null means none.
    void Append(std::string_view service, std::string_view event, AnalyticsParameters parameters);
    // A record made earlier (a buffered event keeps the time it happened).
    void Append(AnalyticsRecord record);
    AnalyticsRecord Make(std::string_view service, std::string_view event, AnalyticsParameters parameters) const;

    // Oldest first.
    const std::deque<AnalyticsRecord>& records() const { return records_; }
    std::size_t appended() const { return appended_; }
    // Drops the records in memory; the file is left alone.
    void Clear() { records_.clear(); }

    const std::filesystem::path& path() const { return path_; }
    bool writeFailed() const { return writeFailed_; }

    // The line written for a record.
    static std::string ToLine(const AnalyticsRecord& record);

private:
    void Write(const AnalyticsRecord& record);

    std::filesystem::path path_;
    std::ofstream file_;
    std::deque<AnalyticsRecord> records_;
    std::size_t appended_ = 0;
    bool writeFailed_ = false;
    bool reported_ = false;
};

}  // namespace kestrel
