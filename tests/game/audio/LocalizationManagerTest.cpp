/*
 * Checks how a localization record is picked from the device's language tag and culture name, and
 * which texts the manager then hands out. The device service is set first, then Build creates a
 * manager with the given records, and the outcome is read back through Config and
 * ConsentDialogTexts. The device settings sit in a globally reached service, so a test that
 * depends on them sets both before it builds. Two checks call Choose directly, with plain strings
 * and no manager.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "game/managers/LocalizationManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {
namespace {

// Both texts are built before the locale is moved away, because a moved-from string has no
// specified content. They repeat the code, so "accept DE" tells which record it came from.
LocalizationConfig Record(std::string locale) {
    LocalizationConfig c;
    c.gdprHeader = "header " + locale;
    c.accept = "accept " + locale;
    c.locale = std::move(locale);
    return c;
}

class LocalizationManagerTest : public ::testing::Test {
protected:
    // The scope stays open until the return, so the records are in place before it closes. Passing
    // std::nullopt supplies no records, which is how the last test reaches the shipped ones.
    LocalizationManager* Build(std::optional<LocalizationConfigs> configs) {
        Engine::ConstructionScope scope;
        auto* manager = GameObject::Create("GameManager")->AddComponent<LocalizationManager>();
        manager->localizationConfigs = std::move(configs);
        return manager;
    }
    // English stands first because the first record is the expected result when neither tag nor
    // language matches.
    static LocalizationConfigs Records() {
        LocalizationConfigs configs;
        for (const char* code : {"en", "DE", "pt-BR", "pt", "fr-ca"}) configs.configs.push_back(Record(code));
        return configs;
    }

    Engine engine{1};
};

struct DeviceCase {
    const char* languageTag;  // the locale identifier
    const char* cultureName;  // gives the two-letter language
    const char* chosen;
};

TEST_F(LocalizationManagerTest, TheFullIdentifierWinsThenTheLanguageThenTheFirstRecord) {
    const DeviceCase cases[] = {
        {"pt-BR", "pt-BR", "pt-BR"},  // full identifier, compared in lower case
        {"pt-PT", "pt-PT", "pt"},     // falls back to the language
        {"de-AT", "de-AT", "DE"},     // a record in capitals matches the lower-case language
        {"de", "en-US", "DE"},        // the identifier alone matches before the culture's language
        {"fr-CA", "fr-FR", "fr-ca"}, {"fr-FR", "fr-FR", "en"},  // neither has a record: the first one
        {"ja-JP", "ja-JP", "en"},    {"", "", "en"},            // nothing known about the device
        {"xx-YY", "de-DE", "DE"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(std::string(c.languageTag) + " / " + c.cultureName);
        Services::device().SetLanguageTag(c.languageTag);
        Services::device().SetCultureName(c.cultureName);
        LocalizationManager* manager = Build(Records());
        EXPECT_EQ(manager->Config().locale, c.chosen);
        EXPECT_EQ(manager->Config().gdprHeader, std::string("header ") + c.chosen);
        EXPECT_EQ(manager->ConsentDialogTexts().accept, std::string("accept ") + c.chosen);
    }
}

TEST_F(LocalizationManagerTest, NoRecordsGiveAnEmptyRecordAndAnError) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::Error) errors.push_back(m);
    });
    LocalizationManager* manager = Build(LocalizationConfigs{});
    // The sink holds a reference to the local vector, so it must be removed before the test ends.
    // The count below therefore covers only errors raised while the manager was built.
    Log::SetSink(nullptr);
    EXPECT_EQ(manager->Config().locale, "");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(LocalizationManager::Choose(LocalizationConfigs{}, "en", "en"), nullptr);

    // A record that left its code empty is not what an unknown device matches.
    LocalizationConfigs blank;
    // An empty tag would equal the second record's empty locale if blanks were compared; the first
    // record is expected instead.
    blank.configs = {Record("en"), Record("")};
    EXPECT_EQ(LocalizationManager::Choose(blank, "", "")->locale, "en");
}

TEST_F(LocalizationManagerTest, TheShippedRecordsServeAGermanDeviceAndFallBackToEnglish) {
    Services::device().SetLanguageTag("de-AT");
    Services::device().SetCultureName("de-DE");
    LocalizationManager* german = Build(std::nullopt);
    EXPECT_EQ(german->Config().locale, "de");
    EXPECT_EQ(german->Config().accept, "Akzeptieren");
    EXPECT_EQ(german->ConsentDialogTexts().decline, "Ablehnen");
    // The device's culture also reaches the number format.
    EXPECT_EQ(ExtensionMethods::FormatNumber(12340), "12,34k");

    Services::device().SetLanguageTag("tlh");
    Services::device().SetCultureName("");
    LocalizationManager* other = Build(std::nullopt);
    EXPECT_EQ(other->Config().locale, "en");
    EXPECT_FALSE(other->ConsentDialogTexts().description.empty());
}

}  // namespace
}  // namespace kestrel
