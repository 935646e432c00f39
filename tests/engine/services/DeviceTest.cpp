/*
 * Checks where the game gets its language, culture and region, how device values are overridden,
 * and how vibrations are counted. Locale names are parsed into tags first, then a device reads
 * them from an environment lookup supplied by the test. The registry's device shows the effect of
 * overrides, and the haptics test uses an installed local service.
 */
#include <map>

#include "ServicesTestSupport.h"
#include "engine/core/Screen.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Locale.h"
#include "engine/services/internal/LocalDevice.h"

namespace kestrel::test {
namespace {

using DeviceTest = ServicesTest;

TEST(LocaleTest, ParsesLocaleNamesAndTags) {
    struct Case {
        const char* name;
        const char* tag;
        const char* region;
    };
    // The parser normalises case and separators and drops the encoding, the modifier and the
    // script: "zh-Hant-TW" becomes zh-TW. The C and POSIX locales count as English without a
    // region. Names that can't be a language, such as a path or a single letter, give empty parts.
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE", "DE"},
        {"pt_BR", "pt-BR", "BR"},
        {"pt-br", "pt-BR", "BR"},
        {"fr", "fr", ""},
        {"sr_RS@latin", "sr-RS", "RS"},
        {"zh-Hant-TW", "zh-TW", "TW"},
        {"es-419", "es-419", "419"},
        {"C", "en", ""},
        {"C.UTF-8", "en", ""},
        {"POSIX", "en", ""},
        {"", "", ""},
        {"../etc", "", ""},
        {"d", "", ""},
        {"DE_de", "de-DE", "DE"},
    };
    for (const Case& c : cases) {
        // Adds the input name to any failure message, because the expectations print just the
        // parsed results.
        SCOPED_TRACE(c.name);
        const Locale::Parts parts = Locale::Parse(c.name);
        EXPECT_EQ(parts.Tag(), c.tag);
        EXPECT_EQ(parts.region, c.region);
    }
    EXPECT_EQ(Locale::LanguageOf("PT-BR"), "pt");
}

TEST_F(DeviceTest, LocalDeviceReadsThePosixVariablesInOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
        const char* culture;
        const char* region;
    };
    // LC_ALL beats LANG. Otherwise LC_MESSAGES sets the language and LC_NUMERIC the culture, each
    // with LANG as fallback. The region follows the culture, de-AT giving AT; when the culture is
    // plain "fr", it comes from the language, it-CH giving CH.
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de-DE", "de-DE", "DE"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "pt_BR.UTF-8"}}, "pt-BR", "pt-BR", "BR"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_NUMERIC", "de_AT"}}, "fr-FR", "de-AT", "AT"},
        {{{"LANG", "fr"}, {"LC_MESSAGES", "it_CH"}}, "it-CH", "fr", "CH"},
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        // Passing the lookup in keeps the result independent of the machine's own environment;
        // nullopt means that a variable isn't set.
        LocalDevice device("2.1.0", [&c](const char* name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        EXPECT_EQ(device.languageTag(), c.language);
        EXPECT_EQ(device.cultureName(), c.culture);
        EXPECT_EQ(device.regionCode(), c.region);
        EXPECT_EQ(device.appVersion(), "2.1.0");
        EXPECT_TRUE(device.isNetworkReachable());
    }
}

TEST_F(DeviceTest, EveryValueCanBeOverridden) {
    Device& device = Device::Current();
    EXPECT_EQ(Locale::Identifier(), "");  // the stand-in reads no environment
    device.SetLanguageTag("pt-BR");
    device.SetCultureName("de-DE");
    device.SetRegionCode("AT");
    device.SetAppVersion("9.9");
    device.SetNetworkReachable(false);
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Locale::Identifier(), "pt-BR");
    // The two-letter language follows the culture, de-DE, and not the language tag, pt-BR. The
    // decimal comma comes from the culture as well.
    EXPECT_EQ(Locale::TwoLetterIsoLanguage(), "de");
    EXPECT_EQ(device.culture().decimalSeparator, ",");
    EXPECT_EQ(device.regionCode(), "AT");
    EXPECT_EQ(device.appVersion(), "9.9");
    EXPECT_FALSE(device.isNetworkReachable());
    EXPECT_EQ(device.screenWidth(), 720);
    device.ClearOverrides();
    EXPECT_EQ(device.appVersion(), LocalDevice::kDefaultAppVersion);
    EXPECT_TRUE(device.isNetworkReachable());
    // The size was set through Screen and not as a device override, so the test sets it again for
    // those that follow.
    Screen::SetSize(1080, 1920);
}

TEST_F(DeviceTest, HapticsCountImpulsesWhileSwitchedOn) {
    auto& haptics = *Services::Install(std::make_unique<LocalHaptics>());
    Haptics::Current().Light();
    Haptics::Current().Medium();
    Haptics::Current().Light();
    haptics.SetEnabled(false);
    haptics.Success();
    haptics.SetEnabled(true);
    haptics.Failure();
    haptics.LightNotification();
    EXPECT_EQ(haptics.Count(HapticImpulse::Light), 2);
    EXPECT_EQ(haptics.Count(HapticImpulse::Success), 0);
    // Three impulses before the switch-off and two after it; Success fell in between and is
    // neither counted nor kept. LightNotification is a kind of its own, so Light stays at 2.
    EXPECT_EQ(haptics.total(), 5);
    EXPECT_EQ(haptics.history().back(), HapticImpulse::LightNotification);
    EXPECT_EQ(HapticImpulseName(HapticImpulse::LightNotification), "light_notification");
}

}  // namespace
}  // namespace kestrel::test
