// The Preferences window before any data file is applied: its design state,
// which start-up and the store loader then overwrite, the typing limits, and
// the groups that decide which radio buttons exclude each other and what the
// account group's enabled state covers.
#include "prefs/preferences_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <string>
#include <vector>

#include "support/design_facts.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::shownText;
using PreferencesDialogTest = testsupport::WidgetTest;

// Collects the row captions from index 0 to ListCount() - 1, so that one comparison covers the
// number of rows, their texts and their order. A menu without rows gives an empty vector.
std::vector<std::string> rows(const fw::ui::PopupMenu& menu) {
    std::vector<std::string> texts;
    for (int row = 0; row < menu.ListCount(); ++row)
        texts.push_back(menu.List(row));
    return texts;
}

// Reads the window through its implicit instance without calling Show(), so what is checked here
// is the state in which the window is made.
TEST_F(PreferencesDialogTest, WindowIsMadeHiddenAndIsKeptWhenClosed) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    EXPECT_FALSE(window.Visible());
    EXPECT_EQ(window.Title(), "Preferences");
    EXPECT_TRUE(testsupport::hasFixedSize(window, 541, 407));
    EXPECT_TRUE(testsupport::hasTitleButton(window, Qt::WindowCloseButtonHint));
    EXPECT_FALSE(testsupport::hasTitleButton(window, Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.keptOnClose()) << "its controls hold the settings";
    EXPECT_TRUE(window.PrefCloseButton.Default());
    // There is no cancel button beside the default one, so the lookup has to give null.
    EXPECT_EQ(window.cancelButton(), nullptr);
}

TEST_F(PreferencesDialogTest, ControlsShowTheDesignState) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    // The table holds references, not copies: the checks below read the live controls of the one
    // window, which has to outlive the table. The caption is also used to name a failing row.
    const struct {
        const fw::ui::Control& control;
        const char* text;
    } cases[] = {
        {window.UserAccountGroupBox, "User Login Accounts"},
        {window.AddUserAccountButton, "+"},
        {window.UserAccountField, ""},
        {window.DeleteUserAccountButton, "-"},
        {window.StaticText2, "Skin:"},
        {window.MaskPasswordsCheckBox, "Mask Passwords"},
        {window.HelpText, ""},
        {window.AutoSyncCheckBox, "Auto-Sync To Desktop"},
        {window.PrefCloseButton, "Close"},
        {window.AutoLockTimeField, "1200"},
        {window.AutoLockTimeText, "Second Auto-Lock Time"},
        {window.GroupBox2, "Password Generator"},
        {window.StaticText3, "Size:"},
        {window.PasswordSizeField, ""},
        {window.HexadecimalRadioButton, "Hexadecimal"},
        {window.AlphanumericRadioButton, "Alphanumeric"},
        {window.NumericRadioButton, "Numeric"},
        {window.GroupBox3, "Username/Password Transfers"},
        {window.CopyToClipboardRadioButton, "Copy To Clipboard"},
        {window.DragAndDropRadioButton, "Drag And Drop"},
        {window.TimedPasteRadioButton, "Timed Paste"},
        {window.TimedPasteField, ""},
        {window.SecondsText, "Secs."},
        {window.AutoEnterKeyPressCheckBox, "Auto-Enter Key Press"},
        {window.GetNewsOnLaunchCheckBox, "Get Latest News On Launch"},
        {window.StaticText4, "Button Style:"},
        {window.TransparencyTitleText, "Transparency: 0%"},
    };
    // Text, visibility and enabled state are checked together, so a control that is made hidden or
    // disabled by design fails here even when its caption is right.
    for (const auto& c : cases) {
        EXPECT_EQ(shownText(c.control), c.text);
        EXPECT_TRUE(c.control.Visible()) << c.text;
        EXPECT_TRUE(c.control.Enabled()) << c.text;
    }
    for (const fw::ui::CheckBox* box :
         {&window.MaskPasswordsCheckBox, &window.AutoSyncCheckBox,
          &window.AutoEnterKeyPressCheckBox, &window.GetNewsOnLaunchCheckBox}) {
        EXPECT_FALSE(box->Value()) << box->Caption();
    }
    // Neither radio group has a preselected button in the design. Code that runs before the
    // settings are loaded therefore can't count on one button of a group being on.
    for (const fw::ui::RadioButton* radio :
         {&window.HexadecimalRadioButton, &window.AlphanumericRadioButton,
          &window.NumericRadioButton, &window.CopyToClipboardRadioButton,
          &window.DragAndDropRadioButton, &window.TimedPasteRadioButton}) {
        EXPECT_FALSE(radio->Value()) << radio->Caption();
    }
}

TEST_F(PreferencesDialogTest, PopupsHoldTheirDesignRows) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    EXPECT_EQ(rows(window.SkinMenu),
              (std::vector<std::string>{"Brushed Platinum", "White Marble"}));
    // The first row is already selected in the design, here read by index and for the button
    // styles below by text.
    EXPECT_EQ(window.SkinMenu.ListIndex(), 0);
    EXPECT_EQ(rows(window.ButtonStyleMenu), (std::vector<std::string>{"Aqua", "Sketch", "WinXP"}));
    EXPECT_EQ(window.ButtonStyleMenu.Text(), "Aqua");
    EXPECT_EQ(window.UserAccountPopupMenu.ListCount(), 0);
    // With no rows there is nothing to select, and the index for that is -1, not 0. Code that uses
    // the index as a row number has to test for it first.
    EXPECT_EQ(window.UserAccountPopupMenu.ListIndex(), -1);
}

TEST_F(PreferencesDialogTest, FieldLimitsAndSlider) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    // The limits count characters, not values: 4 is just enough for the design text "1200" and
    // allows up to "9999", while 1 leaves the paste delay a single digit.
    EXPECT_EQ(window.UserAccountField.LimitText(), 20);
    EXPECT_EQ(window.AutoLockTimeField.LimitText(), 4);
    EXPECT_EQ(window.PasswordSizeField.LimitText(), 3);
    EXPECT_EQ(window.TimedPasteField.LimitText(), 1);

    EXPECT_EQ(window.TransparencySlider.Minimum(), 0);
    // Seven positions, 0 to 6. A position stands for ten percent, so the far end is 60% and the
    // window can't be made fully transparent.
    EXPECT_EQ(window.TransparencySlider.Maximum(), 6);
    EXPECT_EQ(window.TransparencySlider.Value(), 0);
    EXPECT_EQ(window.TransparencySlider.slider()->orientation(), Qt::Horizontal);

    // With NoFocus neither a click nor the Tab key moves the keyboard focus to the button, so
    // pressing "+" or "-" leaves the focus where it was, for example in the name field.
    EXPECT_EQ(window.AddUserAccountButton.widget()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(window.DeleteUserAccountButton.widget()->focusPolicy(), Qt::NoFocus);
}

TEST_F(PreferencesDialogTest, RadioButtonsExcludeOnlyWithinTheirGroup) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    // The window is made hidden, so it is shown before the mouse clicks.
    window.Show();
    // The transfer button is switched on first, so that the two clicks in the generator group come
    // later and would clear it if the groups were joined. Numeric goes on before Hexadecimal for
    // the same reason: its false value below then shows an exclusion and not the design state.
    testsupport::click(window.TimedPasteRadioButton);
    testsupport::click(window.NumericRadioButton);
    testsupport::click(window.HexadecimalRadioButton);
    EXPECT_FALSE(window.NumericRadioButton.Value());
    EXPECT_TRUE(window.HexadecimalRadioButton.Value());
    EXPECT_TRUE(window.TimedPasteRadioButton.Value()) << "the transfer group is left alone";
}

TEST_F(PreferencesDialogTest, DisablingTheAccountGroupDisablesItsFourControls) {
    PreferencesDialog& window = PreferencesDialog_ImplicitInstance();
    // Only the group box is switched. The four controls have to follow through it, while the skin
    // menu, which is outside the group, has to stay enabled.
    window.UserAccountGroupBox.setEnabled(false);
    EXPECT_FALSE(window.UserAccountPopupMenu.Enabled());
    EXPECT_FALSE(window.AddUserAccountButton.Enabled());
    EXPECT_FALSE(window.UserAccountField.Enabled());
    EXPECT_FALSE(window.DeleteUserAccountButton.Enabled());
    EXPECT_TRUE(window.SkinMenu.Enabled());
    // Enabling the group again has to bring its controls back without a call on the control
    // itself; the name field stands for the four here.
    window.UserAccountGroupBox.setEnabled(true);
    EXPECT_TRUE(window.UserAccountField.Enabled());
}

}  // namespace
