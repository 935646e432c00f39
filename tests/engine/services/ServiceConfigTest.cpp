/*
 * Checks how service settings are read from JSON and then overlaid with environment variables.
 * Parse works on text and reports through the vectors passed to it, while Load takes a path and
 * also writes its problems to the log, which the fixture gathers in logLines. The tests expect a
 * config with an error to come back with empty keys and default numbers instead of half filled.
 * Messages are mostly compared as whole strings, so a change in wording or column counting fails
 * here.
 */
#include <map>

#include "ServicesTestSupport.h"
#include "engine/services/ServiceConfig.h"

namespace kestrel::test {
namespace {

// Parse gets its text separately and needs this name only as the prefix of its messages, whereas
// Load reads the file itself.
constexpr const char* kFile = "assets/config/services.json";

using ServiceConfigTest = ServicesTest;

// The returned reader owns the map, so it stays usable after the argument is gone. A name that is
// absent gives nullopt, which is distinct from a variable set to an empty string.
Environment::Reader FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST_F(ServiceConfigTest, ReadsEveryField) {
    std::vector<std::string> errors, warnings;
    // The colour field is unknown on purpose: it must produce a warning, not an error, and must
    // not stop its neighbour appId from being read.
    const ServiceConfig c = ServiceConfig::Parse(R"({
        "ads": {"sdkKey": "a", "rewardedAdUnitId": "b", "simulated": {"fillRate": 0.5, "loadLatencySeconds": 3}},
        "attribution": {"devKey": "c", "appId": "d"},
        "eventAnalytics": {"key": "e"},
        "social": {"appId": "f", "colour": "blue"}
    })",
                                                 kFile, errors, &warnings);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(c.adsSdkKey.Reveal(), "a");
    EXPECT_EQ(c.rewardedAdUnitId, "b");
    EXPECT_EQ(c.attributionDevKey.Reveal(), "c");
    EXPECT_EQ(c.attributionAppId, "d");
    EXPECT_EQ(c.eventAnalyticsKey.Reveal(), "e");
    EXPECT_EQ(c.socialAppId, "f");
    EXPECT_EQ(c.simulatedFillRate, 0.5);
    EXPECT_EQ(c.simulatedLoadLatency, 3.0);
    EXPECT_EQ(warnings,
              std::vector<std::string>{"assets/config/services.json: field social.colour: unknown field, ignored"});
}

TEST_F(ServiceConfigTest, TheShippedFileIsValid) {
    std::vector<std::string> errors;
    const ServiceConfig c = ServiceConfig::Load(kFile, &errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(c.adsSdkKey.empty());
    EXPECT_EQ(c.simulatedFillRate, 0.9);
    EXPECT_EQ(c.simulatedLoadLatency, 1.5);
    // The sink is in place since SetUp, so any line logged by this load would show up here.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ServiceConfigTest, ProblemsNameTheFileAndTheFieldAndLeaveEveryKeyEmpty) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Columns count from 1 and point at the first character that does not fit. In the first case
    // the unclosed string runs on to the quote at column 33, so the error is the r at column 34,
    // and the field is ads because the value of sdkKey has already ended. An early end points one
    // past the text: 30 characters give column 31.
    const Case cases[] = {
        {R"({"ads": {"sdkKey": "secret-abc, "rewardedAdUnitId": "u"}})",
         "field ads: not valid JSON at line 1, column 34"},
        {"{\"ads\": {\"sdkKey\": \"k\"},\n \"social\": {\"appId\": }}",
         "field social.appId: not valid JSON at line 2, column 22"},
        {R"({"ads": {"sdkKey": "k"}, "social": [1, {"a": tru]})",
         "field social[1].a: not valid JSON at line 1, column 49"},
        {R"({"ads": {"sdkKey": "secret-abc)", "field ads.sdkKey: the text ends early (line 1, column 31)"},
        {R"({"ads": {"sdkKey": "k")", "field ads: the text ends early (line 1, column 23)"},
        {"", "field (top level): the text ends early (line 1, column 1)"},
        {"[]", "field (top level): expected an object, found array"},
        {R"({"ads": {"sdkKey": "k"}, "attribution": {"devKey": 42}})",
         "field attribution.devKey: expected a string, found number"},
        {R"({"ads": {"sdkKey": "k"}, "eventAnalytics": "e"})",
         "field eventAnalytics: expected an object, found string"},
        {R"({"ads": {"sdkKey": "k", "simulated": {"fillRate": 1.5}}})",
         "field ads.simulated.fillRate: expected a number from 0 to 1"},
        {R"({"ads": {"sdkKey": "k", "simulated": {"loadLatencySeconds": "1"}}})",
         "field ads.simulated.loadLatencySeconds: expected a number, found string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const ServiceConfig config = ServiceConfig::Parse(c.text, kFile, errors);
        // Comparing with a one-element vector also proves that reading stops at one message per
        // text, and that the message does not quote the key.
        EXPECT_EQ(errors, std::vector<std::string>{std::string(kFile) + ": " + c.error});
        // Several texts hold a good sdkKey before the faulty part, such as the one with devKey 42.
        // Storing fields while still reading would leave that key behind and fail here.
        EXPECT_TRUE(config.adsSdkKey.empty());
        EXPECT_TRUE(config.attributionDevKey.empty());
        EXPECT_TRUE(config.rewardedAdUnitId.empty());
        // A fillRate of 1.5 must be neither kept nor clamped to 1; the default of 0.9 stays.
        EXPECT_EQ(config.simulatedFillRate, 0.9);
    }
}

TEST_F(ServiceConfigTest, LoadLogsProblemsAndAMissingFile) {
    // SetUp only clears the scratch directory, and WriteFile does not create folders.
    std::filesystem::create_directories(dataDir);
    const auto file = dataDir / "services.json";
    WriteFile(file, R"({"ads": {"sdkKey": 7}})");
    std::vector<std::string> errors;
    const ServiceConfig bad = ServiceConfig::Load(file, &errors);
    EXPECT_TRUE(bad.adsSdkKey.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], file.generic_string() + ": field ads.sdkKey: expected a string, found number");
    // A bad file gives two lines: the error itself, then what follows from it.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0], errors[0]);
    EXPECT_NE(logLines[1].find("start with empty keys"), std::string::npos);

    errors.clear();
    ServiceConfig::Load(dataDir, &errors);  // a folder where the file should be
    EXPECT_EQ(errors,
              std::vector<std::string>{dataDir.generic_string() + ": cannot open the file (not a regular file)"});

    logLines.clear();
    // The errors argument is optional; without it the log is the only report, and a missing file
    // takes one line instead of two.
    const ServiceConfig missing = ServiceConfig::Load(dataDir / "nope.json");
    EXPECT_TRUE(missing.adsSdkKey.empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nope.json: not found"), std::string::npos);
}

TEST_F(ServiceConfigTest, EnvironmentVariablesReplaceFileValues) {
    std::vector<std::string> errors;
    ServiceConfig c = ServiceConfig::Parse(R"({"ads": {"sdkKey": "file", "rewardedAdUnitId": "file-unit"}})", kFile,
                                           errors);
    // Applied after Parse, so a variable wins over the file. It also fills fields the file leaves
    // out, as with the attribution values.
    c.ApplyEnvironment(FakeEnvironment({{"KESTREL_ADS_SDK_KEY", "env-sdk"},
                                        {"KESTREL_ADS_REWARDED_AD_UNIT_ID", ""},
                                        {"KESTREL_ATTRIBUTION_DEV_KEY", "env-dev"},
                                        {"KESTREL_ATTRIBUTION_APP_ID", "env-app"},
                                        {"KESTREL_EVENT_ANALYTICS_KEY", "env-events"},
                                        {"KESTREL_SOCIAL_APP_ID", "env-social"}}));
    EXPECT_EQ(c.adsSdkKey.Reveal(), "env-sdk");
    EXPECT_EQ(c.rewardedAdUnitId, "file-unit");  // an empty variable counts as unset
    EXPECT_EQ(c.attributionDevKey.Reveal(), "env-dev");
    EXPECT_EQ(c.attributionAppId, "env-app");
    EXPECT_EQ(c.eventAnalyticsKey.Reveal(), "env-events");
    EXPECT_EQ(c.socialAppId, "env-social");
    // Matches the six names in the fake environment above, so adding a variable fails here until
    // this test is extended.
    EXPECT_EQ(ServiceConfig::EnvironmentVariables().size(), 6u);
    EXPECT_EQ(ServiceConfig::EnvironmentVariables()[0].field, "ads.sdkKey");
}

}  // namespace
}  // namespace kestrel::test
