/*
 * Holds the player's answer and the dialog view a UI draws. Run confirms at once from a known
 * answer, or queues its callback and shows the consent dialog; Answer then stores the choice,
 * closes the view and calls what was queued. Dialogs reopened from the settings end in the same
 * Answer and use the texts of the last Run.
 */
#include "engine/services/LocalConsent.h"

#include "engine/platform/SettingsStore.h"

namespace kestrel {

namespace {
// Stored answers start at 1 because 0 is what the read returns when nothing is stored.
constexpr int kAccepted = 1;
constexpr int kDeclined = 2;
}  // namespace

LocalConsent::LocalConsent() : LocalConsent(Options{}) {}

LocalConsent::LocalConsent(Options options) : options_(options) {
    if (!options_.remember) return;
    const int stored = SettingsStore::Current().GetInt(kSettingsKey, 0);
    if (stored == kAccepted) answer_ = true;
    if (stored == kDeclined) answer_ = false;
}

void LocalConsent::Run(const ConsentTexts& texts, std::function<void()> onConfirmed) {
    texts_ = texts;
    if (answer_.has_value()) {
        if (onConfirmed) onConfirmed();
        return;
    }
    // Several runs can wait on one dialog; a single answer releases them in the order they came.
    if (onConfirmed) waiting_.push_back(std::move(onConfirmed));
    Show(ConsentDialog::Consent);
}

void LocalConsent::ShowConsentManagement() { Show(ConsentDialog::ConsentManagement); }

void LocalConsent::ShowDataProtection() { Show(ConsentDialog::DataProtection); }

void LocalConsent::Show(ConsentDialog dialog) {
    View v;
    v.dialog = dialog;
    v.body = texts_.description;
    v.acceptLabel = texts_.accept.empty() ? "Accept" : texts_.accept;
    v.declineLabel = texts_.decline.empty() ? "Decline" : texts_.decline;
    if (dialog == ConsentDialog::ConsentManagement) {
        v.title = texts_.privacyPolicy.empty() ? "Privacy settings" : texts_.privacyPolicy;
    } else {
        v.title = texts_.header;
    }
    for (const std::string* link : {&texts_.termsOfUse, &texts_.privacyPolicy}) {
        if (!link->empty()) v.links.push_back(*link);
    }
    // Replaces whatever dialog was showing.
    view_ = std::move(v);
}

bool LocalConsent::Answer(bool consent) {
    if (view_.dialog == ConsentDialog::None) return false;
    const std::optional<bool> before = answer_;
    answer_ = consent;
    view_ = View{};
    if (options_.remember) SettingsStore::Current().SetInt(kSettingsKey, consent ? kAccepted : kDeclined);
    // Listeners may run the flow again (they then see the answer) or drop this service, so
    // nothing of it is touched once they start.
    std::vector<std::function<void()>> confirmed;
    confirmed.swap(waiting_);
    // Only a real change is raised: yes then no raises false, while a first answer or a repeated
    // yes raises nothing.
    if (before.has_value() && *before != consent) onConsentChanged.Raise(consent);
    for (auto& callback : confirmed) callback();
    return true;
}

}  // namespace kestrel
