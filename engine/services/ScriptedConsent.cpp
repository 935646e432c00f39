/*
 * Confirms within Run itself; later, a different answer raises the event, while a repeated or
 * unconfirmed one is stored silently.
 */
#include "engine/services/ScriptedConsent.h"

namespace kestrel {

void ScriptedConsent::Run(const ConsentTexts& texts, std::function<void()> onConfirmed) {
    ++runs_;
    lastTexts_ = texts;
    confirmed_ = true;
    if (onConfirmed) onConfirmed();
}

void ScriptedConsent::SetConsents(bool consents) {
    const bool changed = confirmed_ && consents != consents_;
    consents_ = consents;
    if (changed) onConsentChanged.Raise(consents);
}

}  // namespace kestrel
