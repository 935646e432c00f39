/*
 * Turns events into timestamped records, appends each to a file as a line of JSON and keeps the
 * latest in memory. The Append that takes a name builds its record with Make and hands it to the
 * other overload, which writes first and stores second.
 */
#include "engine/services/AnalyticsLog.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"

namespace kestrel {

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : path_(std::move(file)) {}

std::filesystem::path AnalyticsLog::DefaultPath() { return DataDirectory::Get() / kFileName; }

AnalyticsRecord AnalyticsLog::Make(std::string_view service, std::string_view event,
                                   AnalyticsParameters parameters) const {
    AnalyticsRecord record;
    record.service = std::string(service);
    record.event = std::string(event);
    // Null leaves the record's default empty object in place; a bare 5 becomes {"value":5}.
    if (parameters.is_object()) {
        record.parameters = std::move(parameters);
    } else if (!parameters.is_null()) {
        record.parameters["value"] = std::move(parameters);
    }
    record.time = Clock::Current().UtcNow().ToIso8601();
    return record;
}

void AnalyticsLog::Append(std::string_view service, std::string_view event, AnalyticsParameters parameters) {
    Append(Make(service, event, std::move(parameters)));
}

void AnalyticsLog::Append(AnalyticsRecord record) {
    ++appended_;
    // The write has to come before the move below, which takes the record's contents.
    if (!path_.empty()) Write(record);
    records_.push_back(std::move(record));
    // One record enters per call, so dropping one is enough; appended_ goes on counting past the
    // limit.
    if (records_.size() > kCapacity) records_.pop_front();
}

std::string AnalyticsLog::ToLine(const AnalyticsRecord& record) {
    AnalyticsParameters line = AnalyticsParameters::object();
    line["service"] = record.service;
    line["event"] = record.event;
    line["parameters"] = record.parameters;
    line["time"] = record.time;
    // Names and values come from the game; bytes that are not UTF-8 must not stop the log.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLog::Write(const AnalyticsRecord& record) {
    if (!file_.is_open()) {
        std::error_code ec;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        file_.clear();
        file_.open(path_, std::ios::app | std::ios::binary);
    }
    if (file_.is_open()) {
        file_ << ToLine(record) << '\n';
        // Flushing brings a failed write to light now, so the check below sees it.
        file_.flush();
    }
    if (file_.is_open() && file_.good()) {
        writeFailed_ = false;
        return;
    }
    writeFailed_ = true;
    // Closing makes the next record try to open the file again, so writing resumes once the cause
    // is gone.
    file_.close();
    if (!reported_) {
        reported_ = true;
        Log::Warning("analytics: cannot write {}; events are kept in memory only", path_.generic_string());
    }
}

}  // namespace kestrel
