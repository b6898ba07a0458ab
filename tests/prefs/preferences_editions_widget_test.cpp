// What the two editions show in the preferences window: the auto-sync check
// box only in Roamdex, whose account group stays disabled (its accounts are
// the desktop installation's), and its Close setting the login window's
// account popup.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QPalette>

#include "util/edition.h"
#include "login/master_password_dialog.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_fixture.h"
#include "store/preferences_state.h"
#include "support/press.h"

namespace {

using PreferencesEditionsTest = testsupport::PrefsRunTest;

TEST_F(PreferencesEditionsTest, AutoSyncOnlyInRoamdexWhoseAccountGroupIsDisabled) {
    launchNew();
    // The body runs with the window open and has to close it itself, which is why it ends with the
    // Close button.
    inPreferences([&](PreferencesDialog& w) {
        // Both expectations are worked out from the build flag, so one body serves both editions:
        // in the portable build the box is visible and the group disabled, in the other build the
        // reverse.
        EXPECT_EQ(w.AutoSyncCheckBox.Visible(), App::portableBuild);
        EXPECT_EQ(w.UserAccountGroupBox.Enabled(), !App::portableBuild);
        const fw::ui::Control* group[] = {&w.UserAccountField, &w.AddUserAccountButton,
                                          &w.UserAccountPopupMenu, &w.DeleteUserAccountButton};
        for (const fw::ui::Control* control : group) {
            EXPECT_EQ(control->Enabled(), !App::portableBuild);
        }
        if (App::portableBuild) {
            testsupport::uncover(w);
            testsupport::hover(w, w.AutoSyncCheckBox);
            EXPECT_EQ(w.HelpText.Text(),
                      "Automatically synchronizes your service data between the portable and "
                      "desktop versions of Custodex.");
            testsupport::hover(w, w.UserAccountField);
            EXPECT_EQ(w.HelpText.label()->palette().color(QPalette::WindowText), QColor(170, 0, 0))
                << "the disabled group's help in dark red";
            // The starting value is remembered and not assumed; one click has to turn it round
            // whichever it was.
            const bool before = Store::autoSyncToDesktop;
            EXPECT_TRUE(testsupport::click(w.AutoSyncCheckBox));
            EXPECT_EQ(Store::autoSyncToDesktop, !before) << "stored at once";
            // The click helper reports a failure of its own when the target is disabled. The macro
            // catches that failure and requires the word "disabled" in it, so the test fails if
            // the button does take the click.
            EXPECT_NONFATAL_FAILURE(testsupport::click(w.AddUserAccountButton), "disabled");
        }
        testsupport::click(w.PrefCloseButton);
    });
}

TEST_F(PreferencesEditionsTest,
       RoamdexsCloseOffersTheDesktopAccountsOnlyWithAutoSyncAndTheirFolder) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's Close";
    launchNew();
    fw::ui::PopupMenu& accounts = MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu;
    // The popup is enabled in the last row alone, where both conditions hold; the first two rows
    // each lack one of them.
    const struct {
        bool folder;
        bool autoSync;
        bool enabled;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.folder) + std::to_string(c.autoSync));
        App::isPrefFolderAvailable = c.folder;
        inPreferences([&](PreferencesDialog& w) {
            // The box keeps its state from one round to the next, so it is clicked only when it
            // differs. After the first round it is on, the second clicks it off and the third on
            // again.
            if (w.AutoSyncCheckBox.Value() != c.autoSync) testsupport::click(w.AutoSyncCheckBox);
            testsupport::click(w.PrefCloseButton);
        });
        // Read after the window has closed, since it is Close that sets the popup.
        EXPECT_EQ(accounts.Enabled(), c.enabled);
    }
}

}  // namespace
