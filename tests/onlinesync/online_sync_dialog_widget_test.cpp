// The online account window as designed: hidden and kept, no title-bar
// buttons, the 18 sync times with "7:00am" selected and "3:00am" last,
// "Status:" in the status line, the progress wheel hidden, the field limits
// and masks, the PIN read-only and the three timers off.
#include "onlinesync/online_sync_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>
#include <vector>

#include "support/design_facts.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using OnlineSyncDialogTest = testsupport::WidgetTest;

TEST_F(OnlineSyncDialogTest, WindowIsMadeHiddenWithoutTitleBarButtonsAndKept) {
    // The accessor makes the window on first use, and making it must not show it.
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "Online Synchronization");
    EXPECT_TRUE(testsupport::hasFixedSize(window, 458, 578));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.keptOnClose());
    // Return therefore has a button to press, while Escape has none.
    EXPECT_TRUE(window.MyCloseButton.Default());
    EXPECT_EQ(window.cancelButton(), nullptr);
}

TEST_F(OnlineSyncDialogTest, ControlsHaveTheirDesignTexts) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    // The controls are of different classes, so the table refers to them through their common
    // base, and shownText gets the visible text of each.
    const struct {
        const fw::ui::Control& control;
        const char* text;
    } cases[] = {
        {window.MyCloseButton, "Close"},
        {window.SyncEveryDayCheckBox, "Sync Every Day At:"},
        {window.SyncNowButton, "Sync Now"},
        {window.ExportCategoriesTitleText1, "Login Username:"},
        {window.UsernameField, ""},
        {window.ExportCategoriesTitleText11, "Login Password:"},
        {window.PasswordField, ""},
        {window.VerifyLoginButton, "Verify Login"},
        {window.StatusText, "Status:"},
        {window.CreateAccountButton, "Create Account"},
        {window.ExportCategoriesTitleText111, "Encryption PIN:"},
        {window.EncryptPasswordField, ""},
        {window.ClearOnlineFileButton, "Clear Online File"},
        {window.GroupBox1, "Enter PIN"},
        {window.GeneratePINButton, "Generate PIN"},
        {window.ClearPINButton, "Clear PIN"},
        {window.PrintDetailsButton, "Print Details"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.control), c.text);
        EXPECT_TRUE(c.control.Visible()) << c.text;
        EXPECT_TRUE(c.control.Enabled()) << c.text;
    }
    EXPECT_FALSE(window.SyncEveryDayCheckBox.Value());
    EXPECT_FALSE(window.SyncProgressWheel.Visible());
    // The two longer hints are checked by their opening words only, so the rest of their wording
    // is left free.
    EXPECT_EQ(window.ExportCategoriesTitleText1111.Text().rfind("This PIN must be the same", 0),
              0u);
    EXPECT_EQ(window.ExportCategoriesTitleText.Text().rfind("To set a new PIN, press", 0), 0u);
}

TEST_F(OnlineSyncDialogTest, SyncTimesRunFromSevenInTheMorningWithThreeLast) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    std::vector<std::string> rows;
    // Reads as many rows as the menu reports, so a surplus or missing row fails the comparison as
    // surely as a wrong text.
    for (int row = 0; row < window.SyncTimePopupMenu.ListCount(); ++row)
        rows.push_back(window.SyncTimePopupMenu.List(row));
    // Rows 0 to 16 are hourly, so the hour is the row plus 7: row 5 is 12:00pm and row 16 is
    // 11:00pm. Row 17 breaks the pattern with 3:00am, so an hour cannot be worked out from the row
    // alone.
    EXPECT_EQ(rows, (std::vector<std::string>{"7:00am", "8:00am", "9:00am", "10:00am", "11:00am",
                                              "12:00pm", "1:00pm", "2:00pm", "3:00pm", "4:00pm",
                                              "5:00pm", "6:00pm", "7:00pm", "8:00pm", "9:00pm",
                                              "10:00pm", "11:00pm", "3:00am"}));
    // Row 0 is "7:00am", so a change in the order of the rows would also change the preselected
    // time.
    EXPECT_EQ(window.SyncTimePopupMenu.ListIndex(), 0);
}

TEST_F(OnlineSyncDialogTest, FieldsAndTimersAsTheHandlersUseThem) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    EXPECT_EQ(window.UsernameField.lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(window.UsernameField.LimitText(), 40);
    EXPECT_EQ(window.PasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.PasswordField.LimitText(), 40);
    EXPECT_EQ(window.EncryptPasswordField.lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(window.EncryptPasswordField.LimitText(), 60);
    // Read-only keeps the keyboard out, but Qt still lets code set the text, so the PIN can be
    // filled in by the window's own buttons.
    EXPECT_TRUE(window.EncryptPasswordField.lineEdit()->isReadOnly());

    const struct {
        const fw::Timer& timer;
        int period;
    } timers[] = {{window.SocketTimeoutTimer, 20000},
                  {window.DisplayPasswordTimer, 15000},
                  {window.DisplayEncryptPasswordTimer, 60000}};
    // Each timer has its period from the start although it is off, so a handler can start it
    // without having to set one.
    for (const auto& t : timers) {
        EXPECT_EQ(t.timer.mode(), fw::Timer::Mode::Off);
        EXPECT_EQ(t.timer.period(), t.period);
    }
    // Before any request there is no operation named and no flag raised; a value left over here
    // would look like work already begun.
    EXPECT_TRUE(window.HTTPOperation.empty());
    EXPECT_FALSE(window.StopButtonPressed);
    EXPECT_FALSE(window.isSyncTimePopupMenu);
    EXPECT_FALSE(window.isSyncEveryDayCheckbox);
}

TEST_F(OnlineSyncDialogTest, PinPadKeysFormAGridOfThreeColumnsAndFourRows) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    // The pointers are laid out as the keys stand on the screen, so a key's indexes give its
    // expected place.
    const fw::ui::BevelButton* grid[4][3] = {
        {&window.PINPadButton1, &window.PINPadButton2, &window.PINPadButton3},
        {&window.PINPadButton4, &window.PINPadButton5, &window.PINPadButton6},
        {&window.PINPadButton7, &window.PINPadButton8, &window.PINPadButton9},
        {&window.PINPadButton0, &window.PINPadButtonComma, &window.PINPadButtonBack}};
    const char* captions[4][3] = {
        {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"0", ",", "<"}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            const fw::ui::BevelButton& key = *grid[row][column];
            EXPECT_EQ(key.Caption(), captions[row][column]);
            // Places are measured from the "1" key, so the whole pad may move without failing
            // this. The steps are 29 across and 28 down: "<" in row 3, column 2 lies 58 to the
            // right and 84 below.
            EXPECT_EQ(key.Left(), grid[0][0]->Left() + column * 29) << key.Caption();
            EXPECT_EQ(key.Top(), grid[0][0]->Top() + row * 28) << key.Caption();
            // A key that takes no focus leaves the keyboard focus where it was when the user
            // clicks a PIN.
            EXPECT_EQ(key.widget()->focusPolicy(), Qt::NoFocus) << key.Caption();
        }
    }
}

}  // namespace
