#pragma once

#include <functional>
#include <string>

#include "engine/services/ServiceSignal.h"

namespace kestrel {

// The words of the consent dialogs, in the player's language (the game's locale record).
struct ConsentTexts {
    std::string header;
    std::string description;
    std::string termsOfUse;     // link label
    std::string privacyPolicy;  // link label
    std::string accept;         // button label
    std::string decline;        // button label; "Decline" when empty
};

// The privacy-consent flow: the dialogs that ask for the player's consent before ads and
// analytics start, and the ways back into them from the settings.
class Consent {
public:
    virtual ~Consent() = default;

    // Runs the consent flow with `texts`; onConfirmed is called once the player has
    // answered (at once when an answer is already known).
    virtual void Run(const ConsentTexts& texts, std::function<void()> onConfirmed) = 0;
    // The player has answered.
    virtual bool isConfirmed() const = 0;
    // The player has answered yes.
    virtual bool HasConsent() const = 0;
    // The settings offer a consent-management (privacy options) button beside the consent one.
    virtual bool IsConsentManagementButtonNeeded() const = 0;
    virtual void ShowConsentManagement() = 0;
    // The data-protection consent dialog again.
    virtual void ShowDataProtection() = 0;
    virtual bool isAgeRestricted() const = 0;

    // Raised with the new answer whenever the player changes it after the first one.
    ServiceSignal<bool> onConsentChanged;

    static Consent& Current();
};

}  // namespace kestrel
