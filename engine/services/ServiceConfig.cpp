/*
 * Builds a ServiceConfig from JSON text and lets environment variables override its keys and ids.
 * Parsing takes two passes: FieldTracker follows a SAX parse to place a syntax error, then Reader
 * walks the parsed tree and checks types and ranges. An error from either pass makes Parse return
 * the defaults, so a half-read config is never handed out. Load adds the file checks and the
 * logging, and one table, kTextFields, drives the reading, the list of variables and the override.
 */
#include "engine/services/ServiceConfig.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"

namespace kestrel {

namespace {

using Json = nlohmann::json;

// One text field: where it stands in the file, which variable overrides it and how it is stored.
// `assign` is a plain function pointer, so its lambda must not capture.
struct TextField {
    const char* section;
    const char* name;
    const char* environment;
    void (*assign)(ServiceConfig&, std::string);
};

// A new row makes a field readable from both the file and the environment. A row in a new section
// also needs that section in kSections, or Reader::Read skips the section with a warning.
const TextField kTextFields[] = {
    {"ads", "sdkKey", "KESTREL_ADS_SDK_KEY",
     [](ServiceConfig& c, std::string v) { c.adsSdkKey = ServiceKey(std::move(v)); }},
    {"ads", "rewardedAdUnitId", "KESTREL_ADS_REWARDED_AD_UNIT_ID",
     [](ServiceConfig& c, std::string v) { c.rewardedAdUnitId = std::move(v); }},
    {"attribution", "devKey", "KESTREL_ATTRIBUTION_DEV_KEY",
     [](ServiceConfig& c, std::string v) { c.attributionDevKey = ServiceKey(std::move(v)); }},
    {"attribution", "appId", "KESTREL_ATTRIBUTION_APP_ID",
     [](ServiceConfig& c, std::string v) { c.attributionAppId = std::move(v); }},
    {"eventAnalytics", "key", "KESTREL_EVENT_ANALYTICS_KEY",
     [](ServiceConfig& c, std::string v) { c.eventAnalyticsKey = ServiceKey(std::move(v)); }},
    {"social", "appId", "KESTREL_SOCIAL_APP_ID", [](ServiceConfig& c, std::string v) { c.socialAppId = std::move(v); }},
};

constexpr const char* kSections[] = {"ads", "attribution", "eventAnalytics", "social"};
constexpr const char* kTopLevel = "(top level)";

// Follows the parse to name the field being read when the text stops being valid JSON.
// It only keeps key names: the error message of the JSON library quotes the text it last
// read, which may be a key, so that message is never used.
class FieldTracker final : public nlohmann::json_sax<Json> {
public:
    std::string failedField;
    std::size_t failedByte = 0;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool key(string_t& k) override {
        frames_.back().key = k;
        frames_.back().hasKey = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_array() override { return Close(); }
    // The path is taken here, while the frames still describe the place of the error. Returning
    // false ends the parse.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        failedByte = position;
        failedField = Path();
        return false;
    }

private:
    // One open object or array. An array's index counts finished elements, so it equals the index
    // of the one being read.
    struct Frame {
        bool array = false;
        std::string key;
        bool hasKey = false;
        std::size_t index = 0;
    };

    // The parent frame keeps its key or index while the child is open, which is what lets Path()
    // name nested fields.
    bool Open(bool array) {
        frames_.push_back(Frame{array, {}, false, 0});
        return true;
    }
    // A closed container is itself a finished value of its parent, hence the call after the pop.
    bool Close() {
        frames_.pop_back();
        return Value();
    }
    // A value of the innermost container is complete.
    bool Value() {
        if (frames_.empty()) return true;
        Frame& f = frames_.back();
        if (f.array) {
            ++f.index;
        } else {
            // Without this, a fault after a finished value would be blamed on that value's field.
            // In {"ads": {"sdkKey": "x" 5 the path is "ads", not "ads.sdkKey".
            f.hasKey = false;
        }
        return true;
    }
    // Joins the frames from the outside in. For {"ads": {"simulated": [1, x the frames hold ads,
    // simulated and index 1, giving "ads.simulated[1]".
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array) {
                path += fmt::format("[{}]", f.index);
            } else if (f.hasKey) {
                if (!path.empty()) path += '.';
                path += f.key;
            } else {
                break;
            }
        }
        return path.empty() ? kTopLevel : path;
    }

    std::vector<Frame> frames_;
};

std::string Where(std::string_view text, std::size_t byte) {
    // The parser counts the offending character as read.
    const std::size_t at = byte == 0 ? 0 : std::min(byte - 1, text.size());
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Reaching the end counts as reading one more character: for the text "{" the byte is 2 and
    // the size 1.
    if (byte > text.size()) return fmt::format("the text ends early (line {}, column {})", line, column);
    return fmt::format("not valid JSON at line {}, column {}", line, column);
}

// Carries on after a problem so that one run reports them all. It refers to the caller's file name
// and lists, which must outlive it.
class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors, std::vector<std::string>* warnings)
        : fileName_(fileName), errors_(errors), warnings_(warnings) {}

    // Callers pass the expected and found types or the allowed range, not the value, because the
    // value may be a key.
    void Error(std::string_view field, std::string_view problem) {
        errors_.push_back(fmt::format("{}: field {}: {}", fileName_, field, problem));
    }
    void Warning(std::string_view field, std::string_view problem) {
        if (warnings_ != nullptr) warnings_->push_back(fmt::format("{}: field {}: {}", fileName_, field, problem));
    }

    void Read(const Json& root, ServiceConfig& out) {
        if (!root.is_object()) {
            Error(kTopLevel, fmt::format("expected an object, found {}", root.type_name()));
            return;
        }
        for (const auto& [name, value] : root.items()) {
            const std::string& field = name;
            if (std::find_if(std::begin(kSections), std::end(kSections), [&](const char* s) { return field == s; }) ==
                std::end(kSections)) {
                Warning(name, "unknown field, ignored");
                continue;
            }
            if (!value.is_object()) {
                Error(name, fmt::format("expected an object, found {}", value.type_name()));
                continue;
            }
            ReadSection(name, value, out);
        }
    }

private:
    void ReadSection(const std::string& section, const Json& object, ServiceConfig& out) {
        for (const auto& [name, value] : object.items()) {
            const std::string field = section + "." + name;
            // This nested object has no row in kTextFields, so it must be taken out before the
            // lookup reports it as unknown.
            if (section == "ads" && name == "simulated") {
                ReadSimulated(field, value, out);
                continue;
            }
            const TextField* known = nullptr;
            for (const TextField& f : kTextFields) {
                if (section == f.section && name == f.name) known = &f;
            }
            // Testing for unknown first means an unfamiliar field of any type stays a warning and
            // leaves the file usable.
            if (known == nullptr) {
                Warning(field, "unknown field, ignored");
            } else if (!value.is_string()) {
                Error(field, fmt::format("expected a string, found {}", value.type_name()));
            } else {
                known->assign(out, value.get<std::string>());
            }
        }
    }

    void ReadSimulated(const std::string& field, const Json& object, ServiceConfig& out) {
        if (!object.is_object()) {
            Error(field, fmt::format("expected an object, found {}", object.type_name()));
            return;
        }
        for (const auto& [name, value] : object.items()) {
            const std::string sub = field + "." + name;
            if (name == "fillRate") {
                ReadNumber(sub, value, 0.0, 1.0, out.simulatedFillRate);
            } else if (name == "loadLatencySeconds") {
                ReadNumber(sub, value, 0.0, 60.0, out.simulatedLoadLatency);
            } else {
                Warning(sub, "unknown field, ignored");
            }
        }
    }

    // Leaves `out` alone on a problem, so it keeps its default. Both limits belong to the range: a
    // fill rate of 1 is accepted, 1.5 is an error.
    void ReadNumber(const std::string& field, const Json& value, double min, double max, double& out) {
        if (!value.is_number()) {
            Error(field, fmt::format("expected a number, found {}", value.type_name()));
            return;
        }
        const double v = value.get<double>();
        if (!(v >= min && v <= max)) {
            Error(field, fmt::format("expected a number from {} to {}", min, max));
            return;
        }
        out = v;
    }

    std::string_view fileName_;
    std::vector<std::string>& errors_;
    std::vector<std::string>* warnings_;
};

}  // namespace

const std::vector<ServiceConfig::EnvironmentVariable>& ServiceConfig::EnvironmentVariables() {
    static const std::vector<EnvironmentVariable> variables = [] {
        std::vector<EnvironmentVariable> v;
        for (const TextField& f : kTextFields) v.push_back({f.environment, std::string(f.section) + "." + f.name});
        return v;
    }();
    return variables;
}

ServiceConfig ServiceConfig::Parse(std::string_view text, std::string_view fileName, std::vector<std::string>& errors,
                                   std::vector<std::string>* warnings) {
    // The caller's list may already hold errors, so only growth during this call counts as
    // failure.
    const std::size_t errorsBefore = errors.size();
    Reader reader(fileName, errors, warnings);
    FieldTracker tracker;
    if (!Json::sax_parse(text, &tracker)) {
        reader.Error(tracker.failedField, Where(text, tracker.failedByte));
        return ServiceConfig{};
    }
    // The text has just passed the same parser, so this pass only builds the tree. With exceptions
    // off, a failure would give a discarded value, which Read() reports as not being an object.
    const Json root = Json::parse(text, nullptr, false);
    ServiceConfig config;
    reader.Read(root, config);
    if (errors.size() != errorsBefore) return ServiceConfig{};
    return config;
}

ServiceConfig ServiceConfig::Load(const std::filesystem::path& file, std::vector<std::string>* errorsOut) {
    const std::string name = file.generic_string();
    std::error_code ec;
    // A check that fails with `ec` set also counts as not found. Neither case adds to errorsOut.
    if (!std::filesystem::exists(file, ec)) {
        Log::Warning("{}: not found; the outside services start with empty keys", name);
        return ServiceConfig{};
    }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    ServiceConfig config;
    // The text is parsed here rather than by JsonFile::Parse: the parser's own messages quote
    // the text around a fault, and this file holds keys.
    std::string text;
    std::string error;
    if (!std::filesystem::is_regular_file(file, ec)) {
        errors.push_back(fmt::format("{}: cannot open the file (not a regular file)", name));
    } else if (!JsonFile::ReadText(file, name, text, error)) {
        errors.push_back(error);
    } else {
        config = Parse(text, name, errors, &warnings);
    }
    for (const std::string& w : warnings) Log::Warning("{}", w);
    for (const std::string& e : errors) Log::Error("{}", e);
    if (!errors.empty()) Log::Error("{}: the outside services start with empty keys", name);
    if (errorsOut != nullptr) errorsOut->insert(errorsOut->end(), errors.begin(), errors.end());
    return config;
}

// An empty reader changes nothing. The simulated numbers are not in the table, so the environment
// cannot set them.
void ServiceConfig::ApplyEnvironment(const Environment::Reader& environment) {
    if (!environment) return;
    for (const TextField& f : kTextFields) {
        // An empty variable counts as unset, so the environment can replace a value but not blank
        // it.
        if (std::optional<std::string> value = environment(f.environment); value && !value->empty()) {
            f.assign(*this, std::move(*value));
        }
    }
}

// The environment goes last so that it wins over the file, and it still fills the keys when the
// file is missing or faulty.
ServiceConfig ServiceConfig::LoadDefault(const Environment::Reader& environment) {
    ServiceConfig config = Load(kDefaultPath);
    config.ApplyEnvironment(environment);
    return config;
}

}  // namespace kestrel
