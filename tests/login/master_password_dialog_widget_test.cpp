// The login window as designed: hidden until shown, fixed in size, one
// account row "Default", a masked field of at most 60 characters, Enter as
// the default button and the progress bar hidden.
#include "login/master_password_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "support/design_facts.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using MasterPasswordDialogTest = testsupport::WidgetTest;

TEST_F(MasterPasswordDialogTest, WindowIsMadeHiddenWithItsDesign) {
    MasterPasswordDialog& window = MasterPasswordDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "Custodex");
    // The size is that of the design, 262 by 114, and the user cannot change it; the missing
    // maximize button goes with that.
    EXPECT_TRUE(testsupport::hasFixedSize(window, 262, 114));
    EXPECT_TRUE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_TRUE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.keptOnClose()) << "the close box ends the instance";
}

TEST_F(MasterPasswordDialogTest, ControlsHaveTheirDesignTexts) {
    // The table holds references, so the checks read the window's own controls and not copies.
    MasterPasswordDialog& window = MasterPasswordDialog_ImplicitInstance();
    const struct {
        const fw::ui::Control& control;
        const char* text;
    } cases[] = {
        {window.MasterPasswordField, ""}, {window.MasterPasswordTitleText, "Master Password:"},
        {window.EnterButton, "Enter"},    {window.QuitButton, "Quit"},
        {window.StatusText, ""},          {window.UserNameTitleText, "Username:"},
    };
    for (const auto& c : cases) {
        // An empty text is also a design fact: the password field and the status line must start
        // with nothing in them.
        EXPECT_EQ(shownText(c.control), c.text);
        EXPECT_TRUE(c.control.Visible()) << c.text;
        EXPECT_TRUE(c.control.Enabled()) << c.text;
    }
}

TEST_F(MasterPasswordDialogTest, DesignSettingsThatTheLoginReliesOn) {
    MasterPasswordDialog& window = MasterPasswordDialog_ImplicitInstance();
    EXPECT_EQ(window.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    // The limit of 60 is enforced by the field, so a longer password can't be typed at login.
    EXPECT_EQ(window.MasterPasswordField.LimitText(), 60);
    // As the default button, Enter answers the Return key; no button answers Escape, so that key
    // can't end the program by accident.
    EXPECT_TRUE(window.EnterButton.Default());
    EXPECT_FALSE(window.QuitButton.Cancel()) << "Escape does not quit";
    EXPECT_EQ(window.cancelButton(), nullptr);

    // The count is asserted first, because the text below means little unless "Default" is the
    // only row.
    ASSERT_EQ(window.UserAccountPopupMenu.ListCount(), 1);
    EXPECT_EQ(window.UserAccountPopupMenu.Text(), "Default");

    EXPECT_FALSE(window.ServiceLoadProgressBar.Visible());
    EXPECT_EQ(window.ServiceLoadProgressBar.Maximum(), 100);
    EXPECT_EQ(window.ServiceLoadProgressBar.Value(), 0);
    // Without a focus policy the key button takes focus neither by Tab nor by a click, so the
    // cursor can stay in the password field.
    EXPECT_EQ(window.MasterPasswordRecoveryButton.widget()->focusPolicy(), Qt::NoFocus);

    EXPECT_FALSE(window.isUserAccountPopopMenu);
}

TEST_F(MasterPasswordDialogTest, TimersAreOffWithTheirPeriods) {
    MasterPasswordDialog& window = MasterPasswordDialog_ImplicitInstance();
    const struct {
        const fw::Timer& timer;
        int period;
    } cases[] = {{window.FocusTimer, 1000},
                 {window.RemoveStatusMsgTimer, 4000},
                 {window.MasterPasswordDialogMoveTimer, 250}};
    // Periods are in milliseconds, from a quarter of a second for the slide to four seconds for
    // the status message. A timer must not run until the login starts it.
    for (const auto& c : cases) {
        EXPECT_EQ(c.timer.mode(), fw::Timer::Mode::Off);
        EXPECT_EQ(c.timer.period(), c.period);
    }
}

TEST_F(MasterPasswordDialogTest, TabOrderRunsFromThePasswordToTheAccountPopup) {
    MasterPasswordDialog& window = MasterPasswordDialog_ImplicitInstance();
    // The list holds the widgets that follow the password field, not the field itself. The key
    // button is absent because it takes no focus.
    const std::vector<QWidget*> order =
        testsupport::tabOrderFrom(window.MasterPasswordField.widget());
    EXPECT_EQ(order, (std::vector<QWidget*>{window.EnterButton.widget(), window.QuitButton.widget(),
                                            window.UserAccountPopupMenu.widget()}));
}

}  // namespace
