/*
 * Chooses one locale record for the device and turns its texts into the form the consent dialog
 * takes. Awake makes sure the records are there, loading them when none were set, passes on the
 * culture and calls SetLocale; this copies Choose's pick into _config, which ConsentDialogTexts
 * reads.
 */
#include "game/managers/LocalizationManager.h"

#include <cctype>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Locale.h"
#include "game/configs/ConfigLoader.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for most negative values, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const LocalizationConfig* FirstWithLocale(const LocalizationConfigs& configs, const std::string& code) {
    // An unknown device value matches nothing, not a record that left its code empty.
    if (code.empty()) return nullptr;
    for (const LocalizationConfig& config : configs.configs) {
        // Only the record's side is lowered here; the code must arrive in lower case, as Choose
        // passes it.
        if (Lower(config.locale) == code) return &config;
    }
    return nullptr;
}

}  // namespace

void LocalizationManager::Awake() {
    if (!localizationConfigs) {
        auto loaded = ConfigLoader::Load<LocalizationConfigs>();
        if (!loaded) {
            Log::Error("{}; the consent dialog has no texts", loaded.error());
            // With an empty list SetLocale takes its empty-record path, and start-up goes on.
            localizationConfigs.emplace();
        } else {
            localizationConfigs = std::move(loaded).value();
        }
    }
    // Numbers on the bars and result screens follow the device's culture, like its language.
    ExtensionMethods::SetCurrentCulture(Device::Current().culture());
    SetLocale();
}

void LocalizationManager::SetLocale() {
    if (!localizationConfigs || localizationConfigs->configs.empty()) {
        Log::Error("localisation: there is no locale record to choose from");
        _config = LocalizationConfig();
        return;
    }
    const LocalizationConfig* chosen = Choose(*localizationConfigs, Locale::Identifier(),
                                              Locale::TwoLetterIsoLanguage());
    // The check above rules out Choose's null, so the pointer can be followed.
    _config = *chosen;
}

const LocalizationConfig* LocalizationManager::Choose(const LocalizationConfigs& configs, std::string_view locale,
                                                      std::string_view language) {
    if (configs.configs.empty()) return nullptr;
    if (const LocalizationConfig* match = FirstWithLocale(configs, Lower(locale))) return match;
    // A device reporting en-US with records de and EN finds nothing for en-us, then matches EN
    // through the language en.
    if (const LocalizationConfig* match = FirstWithLocale(configs, Lower(language))) return match;
    return &configs.configs.front();
}

ConsentTexts LocalizationManager::ConsentDialogTexts() const {
    ConsentTexts texts;
    texts.header = _config.gdprHeader;
    texts.description = _config.gdprDescription;
    texts.termsOfUse = _config.termsOfUse;
    texts.privacyPolicy = _config.privacyPolicy;
    texts.accept = _config.accept;
    texts.decline = _config.decline;
    return texts;
}

}  // namespace kestrel
