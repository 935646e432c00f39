/*
 * Checks how consent is asked for, answered and remembered. Run shows a dialog or, if the answer
 * is already known, confirms at once; Accept and Decline close the dialog and trigger the
 * confirmation. Confirmed means that the question was answered, while HasConsent holds the answer
 * itself. The scripted variant answers without a dialog.
 */
#include "ServicesTestSupport.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/ScriptedConsent.h"

namespace kestrel::test {
namespace {

using ConsentTest = ServicesTest;

ConsentTexts German() {
    return {"Datenschutz", "Wir nutzen Daten.", "Nutzungsbedingungen", "Datenschutzerklärung", "Annehmen", ""};
}

TEST_F(ConsentTest, LocalDialogAsksOnceAndRemembersTheAnswer) {
    LocalConsent consent;
    int confirmed = 0;
    consent.Run(German(), [&] { ++confirmed; });
    EXPECT_EQ(confirmed, 0);
    EXPECT_FALSE(consent.isConfirmed());
    const LocalConsent::View& v = consent.view();
    EXPECT_EQ(v.dialog, ConsentDialog::Consent);
    EXPECT_EQ(v.title, "Datenschutz");
    EXPECT_EQ(v.body, "Wir nutzen Daten.");
    EXPECT_EQ(v.links, (std::vector<std::string>{"Nutzungsbedingungen", "Datenschutzerklärung"}));
    EXPECT_EQ(v.acceptLabel, "Annehmen");
    EXPECT_EQ(v.declineLabel, "Decline");
    EXPECT_TRUE(consent.Accept());
    // The second call returns false and must not confirm again, so the counter stays at 1.
    EXPECT_FALSE(consent.Accept());  // nothing on screen any more
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(consent.HasConsent());
    EXPECT_FALSE(consent.isShowing());

    // The next start knows the answer and confirms at once.
    LocalConsent next;
    next.Run(German(), [&] { ++confirmed; });
    // The counter rises from 1 to 2 inside Run. The second object shares nothing with the first in
    // this test, so the answer comes from what was stored.
    EXPECT_EQ(confirmed, 2);
    EXPECT_FALSE(next.isShowing());
    EXPECT_TRUE(next.HasConsent());
}

TEST_F(ConsentTest, DeclineConfirmsWithoutConsentAndTheSettingsCanChangeIt) {
    LocalConsent consent(LocalConsent::Options{false, false, true});
    bool confirmed = false;
    std::vector<bool> changes;
    consent.onConsentChanged.Add([&](bool c) { changes.push_back(c); });
    consent.Run(German(), [&] { confirmed = true; });
    // Declining confirms as well: the game may go on, but without consent.
    EXPECT_TRUE(consent.Decline());
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(consent.HasConsent());
    EXPECT_FALSE(consent.IsConsentManagementButtonNeeded());
    EXPECT_TRUE(consent.isAgeRestricted());

    // The dialogs opened from the settings take their titles from the texts passed to Run, here
    // the privacy policy label and below the main title.
    consent.ShowConsentManagement();
    EXPECT_EQ(consent.view().dialog, ConsentDialog::ConsentManagement);
    EXPECT_EQ(consent.view().title, "Datenschutzerklärung");
    consent.Accept();
    consent.ShowDataProtection();
    EXPECT_EQ(consent.view().dialog, ConsentDialog::DataProtection);
    EXPECT_EQ(consent.view().title, "Datenschutz");
    consent.Accept();  // no change, no notification
    // The first Accept turned the answer from no to yes and is the single change reported. The
    // second confirmed a yes, and the opening Decline isn't listed either.
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(consent.HasConsent());
    EXPECT_FALSE(SettingsStore::Current().HasKey(LocalConsent::kSettingsKey));  // remember was off
}

TEST_F(ConsentTest, ScriptedConsentAnswersAtOnce) {
    ScriptedConsent consent(false);
    bool confirmed = false;
    consent.Run(German(), [&] { confirmed = true; });
    // No Accept or Decline is needed, since the preset answer is given within Run.
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(consent.isConfirmed());
    EXPECT_FALSE(consent.HasConsent());
    EXPECT_EQ(consent.lastTexts().accept, "Annehmen");
    consent.ShowConsentManagement();
    consent.ShowDataProtection();
    // Nothing is displayed in the test; the scripted variant counts how often each settings dialog
    // was requested.
    EXPECT_EQ(consent.consentManagementShown(), 1);
    EXPECT_EQ(consent.dataProtectionShown(), 1);
    // The registry's stand-in consents.
    Services::consent().Run({}, nullptr);
    // Run was given a null callback here, so it has to cope without one.
    EXPECT_TRUE(Consent::Current().HasConsent());
}

}  // namespace
}  // namespace kestrel::test
