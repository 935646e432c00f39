#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Consent.h"

namespace kestrel {

enum class ConsentDialog { None, Consent, ConsentManagement, DataProtection };

// The game's own consent dialogs as a model a UI layer draws: which dialog shows, its
// title, body, links and buttons, and Accept()/Decline() for the buttons. The answer is kept
// in the settings store (kSettingsKey), so the dialog is asked once per install.
class LocalConsent final : public Consent {
public:
    static constexpr const char* kSettingsKey = "kestrel.consent";

    struct Options {
        bool remember = true;  // keep the answer in SettingsStore::Current()
        bool consentManagementButtonNeeded = true;
        bool ageRestricted = false;
    };

    struct View {
        ConsentDialog dialog = ConsentDialog::None;
        std::string title;
        std::string body;
        std::vector<std::string> links;
        std::string acceptLabel;
        std::string declineLabel;
    };

    LocalConsent();
    explicit LocalConsent(Options options);

    void Run(const ConsentTexts& texts, std::function<void()> onConfirmed) override;
    bool isConfirmed() const override { return answer_.has_value(); }
    bool HasConsent() const override { return answer_.value_or(false); }
    bool IsConsentManagementButtonNeeded() const override { return options_.consentManagementButtonNeeded; }
    void ShowConsentManagement() override;
    void ShowDataProtection() override;
    bool isAgeRestricted() const override { return options_.ageRestricted; }

    const View& view() const { return view_; }
    bool isShowing() const { return view_.dialog != ConsentDialog::None; }
    // The buttons of the dialog on screen; false when none shows.
    bool Accept() { return Answer(true); }
    bool Decline() { return Answer(false); }

private:
    bool Answer(bool consent);
    void Show(ConsentDialog dialog);

    Options options_;
    ConsentTexts texts_;
    std::optional<bool> answer_;
    std::vector<std::function<void()>> waiting_;
    View view_;
};

}  // namespace kestrel
