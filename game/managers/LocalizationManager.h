#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/services/Consent.h"
#include "game/configs/LocalizationConfigs.h"

namespace kestrel {

// Picks, once at start-up, the locale record matching the device: the texts of the consent
// dialog. Nothing else of the game is localised through it; at start-up it also hands the
// device's culture to the number format of ExtensionMethods.
class LocalizationManager final : public Behaviour {
public:
    // The locale records, read by Awake. Set by a builder before Awake to use other records;
    // left empty, Awake loads assets/config/localization.json. The first record is the fallback.
    std::optional<LocalizationConfigs> localizationConfigs;

    // Chooses Config from the device's language identifier and its culture's two-letter
    // language (see Choose). Awake runs it; later calls choose again.
    void SetLocale();

    // The chosen record. Before SetLocale, or with no records at all, an empty record.
    const LocalizationConfig& Config() const { return _config; }
    void SetConfig(LocalizationConfig config) { _config = std::move(config); }

    // Config as the consent flow takes it.
    ConsentTexts ConsentDialogTexts() const;

    // The first record whose locale equals `locale`, else the first whose locale equals
    // `language`, else the first record; both sides compared in lower case. Null only for an
    // empty list.
    static const LocalizationConfig* Choose(const LocalizationConfigs& configs, std::string_view locale,
                                            std::string_view language);

protected:
    void Awake() override;

private:
    LocalizationConfig _config;
};

}  // namespace kestrel
