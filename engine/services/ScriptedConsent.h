/*
 * Stands in for the consent flow with answers set by the constructor and the setters. Run confirms
 * the flow and calls back before it returns, and consent can read as given only from then on.
 * Requests to show a screen are just counted, so a test can check them afterwards.
 */
#pragma once

#include <functional>

#include "engine/services/Consent.h"

namespace kestrel {

// Consent for tests and scripted runs: the flow is answered at once with the scripted answer.
class ScriptedConsent final : public Consent {
public:
    explicit ScriptedConsent(bool consents = true, bool consentManagementButtonNeeded = true,
                             bool ageRestricted = false)
        : consents_(consents), managementNeeded_(consentManagementButtonNeeded), ageRestricted_(ageRestricted) {}

    void Run(const ConsentTexts& texts, std::function<void()> onConfirmed) override;
    bool isConfirmed() const override { return confirmed_; }
    // A scripted yes still reads as no until Run has been called.
    bool HasConsent() const override { return confirmed_ && consents_; }
    bool IsConsentManagementButtonNeeded() const override { return managementNeeded_; }
    void ShowConsentManagement() override { ++managementShown_; }
    void ShowDataProtection() override { ++dataProtectionShown_; }
    bool isAgeRestricted() const override { return ageRestricted_; }

    // The answer from now on; a changed answer after confirmation raises onConsentChanged.
    void SetConsents(bool consents);
    void SetConsentManagementButtonNeeded(bool needed) { managementNeeded_ = needed; }

    int runs() const { return runs_; }
    // The texts of the latest Run; default ones before the first.
    const ConsentTexts& lastTexts() const { return lastTexts_; }
    int consentManagementShown() const { return managementShown_; }
    int dataProtectionShown() const { return dataProtectionShown_; }

private:
    bool consents_;
    bool managementNeeded_;
    bool ageRestricted_;
    // Run sets this and nothing here clears it.
    bool confirmed_ = false;
    int runs_ = 0;
    int managementShown_ = 0;
    int dataProtectionShown_ = 0;
    ConsentTexts lastTexts_;
};

}  // namespace kestrel
