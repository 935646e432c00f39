/*
 * Checks which addresses may be opened and how they reach the system's opener. StorePage::Open
 * tests the address first and only then hands it to the installed page, which is either a recorder
 * or one that starts a real program. For the latter, the tests write small shell scripts that
 * store what they were given. Openers run as separate processes, so their output may be read only
 * after WaitForOpeners.
 */
#include <sys/stat.h>
#include <cstdlib>

#include "ServicesTestSupport.h"
#include "engine/services/DesktopStorePage.h"
#include "engine/services/RecordingStorePage.h"

namespace kestrel::test {
namespace {

using StorePageTest = ServicesTest;

// The check is static and needs no engine or registry, hence the plain TEST. The scheme may be in
// capitals, a host must remain once the user part is removed, and spaces and control characters
// are refused wherever they stand.
TEST(StorePageUrlTest, OnlyPlainWebAddressesAreAllowed) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://example.com/a#b", true},
        {"https://user@example.com/", true},
        {"https://example.com/?q=1;rm${IFS}-rf", true},  // no shell ever sees it
        {"", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://@/", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(StorePage::IsAllowedUrl(url), allowed) << url;
    // The prefix alone is 20 characters, so this address is over the limit by that much.
    EXPECT_FALSE(StorePage::IsAllowedUrl("https://example.com/" + std::string(StorePage::kMaxUrlLength, 'a')));
}

TEST_F(StorePageTest, RefusedUrlsNeverReachTheStorePage) {
    auto& page = *Services::Install(std::make_unique<RecordingStorePage>());
    EXPECT_TRUE(StorePage::Open("https://example.com/app"));
    EXPECT_FALSE(StorePage::Open("file:///etc/passwd"));
    EXPECT_EQ(page.urls(), std::vector<std::string>{"https://example.com/app"});
    // The refusal is the one line logged; the successful open adds none.
    EXPECT_EQ(logLines.size(), 1u);
    // An allowed address still gives false when the page itself fails to open it.
    page.SetSucceeds(false);
    EXPECT_FALSE(StorePage::Open("https://example.com/app"));
}

TEST_F(StorePageTest, DesktopOpenerGetsTheUrlAsOneArgument) {
    std::filesystem::create_directories(dataDir);
    const auto script = dataDir / "opener.sh";
    const auto out = dataDir / "args.txt";
    // The script writes its argument count and then its first argument, so a split address would
    // show as a count other than 1.
    WriteFile(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\n");
    ::chmod(script.c_str(), 0755);
    auto& page = *Services::Install(std::make_unique<DesktopStorePage>(script.string()));
    // If a shell interpreted this text, it would create the file pwned or replace $(id) with its
    // output.
    const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)";
    ASSERT_TRUE(StorePage::Open(url));
    page.WaitForOpeners();
    EXPECT_EQ(ReadFile(out), "1\n" + url + "\n");
    EXPECT_EQ(page.running(), 0u);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(StorePageTest, DesktopOpenerGetsOnlyAMinimalEnvironment) {
    std::filesystem::create_directories(dataDir);
    const auto script = dataDir / "opener.sh";
    const auto out = dataDir / "env.txt";
    // The script dumps the environment it really received, with marker values set in the parent
    // just below.
    WriteFile(script, "#!/bin/sh\nenv > '" + out.string() + "'\n");
    ::chmod(script.c_str(), 0755);
    ::setenv("KESTREL_ADS_SDK_KEY", "secret-sdk-key", 1);
    ::setenv("KESTREL_EVENT_ANALYTICS_KEY", "secret-analytics-key", 1);
    ::setenv("DISPLAY", ":7", 1);
    auto& page = *Services::Install(std::make_unique<DesktopStorePage>(script.string()));
    ASSERT_TRUE(StorePage::Open("https://example.com/app"));
    page.WaitForOpeners();
    ::unsetenv("KESTREL_ADS_SDK_KEY");
    ::unsetenv("KESTREL_EVENT_ANALYTICS_KEY");
    const std::string env = ReadFile(out);
    EXPECT_EQ(env.find("secret"), std::string::npos) << env;
    EXPECT_EQ(env.find("KESTREL_"), std::string::npos) << env;
    EXPECT_NE(env.find("DISPLAY=:7"), std::string::npos) << env;

    // What passes, entry by entry.
    const std::pair<const char*, bool> cases[] = {
        {"PATH=/usr/bin", true},
        {"HOME=/home/p", true},
        {"XDG_RUNTIME_DIR=/run/user/1", true},
        {"LANG=de_DE.UTF-8", true},
        {"KESTREL_ATTRIBUTION_DEV_KEY=k", false},
        {"AWS_SECRET_ACCESS_KEY=x", false},
        {"LD_PRELOAD=/tmp/x.so", false},
        {"PATHX=/bin", false},
        {"PATH", false},
    };
    for (const auto& [entry, passed] : cases) {
        std::string text = entry;
        // Same layout as environ: writable strings ended by a null pointer. The copy in text
        // supplies the writable buffer and must live through the call.
        char* environment[] = {text.data(), nullptr};
        EXPECT_EQ(DesktopStorePage::OpenerEnvironment(environment).size(), passed ? 1u : 0u) << entry;
    }
}

// A program that cannot be started must give false from Open itself, with its name in the log.
TEST_F(StorePageTest, MissingOpenerIsReported) {
    Services::Install(std::make_unique<DesktopStorePage>("kestrel-no-such-opener"));
    EXPECT_FALSE(StorePage::Open("https://example.com"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("kestrel-no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace kestrel::test
