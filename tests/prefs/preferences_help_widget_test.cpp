// The help line under the pointer, in black for an enabled control and dark
// red for a disabled one, and the key filters of the four text fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <string>

#include "prefs/preferences_dialog.h"
#include "prefs/prefs_fixture.h"
#include "support/press.h"

namespace {

using PreferencesHelpTest = testsupport::PrefsRunTest;

// Reads the label's own palette, in the role Qt uses for a label's text, so the colour can be
// compared without looking at pixels.
QColor helpColour(PreferencesDialog& w) {
    return w.HelpText.label()->palette().color(QPalette::WindowText);
}

TEST_F(PreferencesHelpTest, EveryControlExplainsItselfUnderThePointer) {
    // Set before the launch, so that the slider is already visible when its row in the table is
    // hovered over.
    opacity.translucent = true;  // the slider is shown
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        // Pairs a control with the exact sentence expected for it. The sentence also serves as the
        // trace text, which tells the rows apart when one fails.
        const struct {
            const fw::ui::Control& control;
            const char* sentence;
        } cases[] = {
            {w.UserAccountPopupMenu,
             "Select the name of the user to delete (enabled for 'Default' user only)."},
            {w.AddUserAccountButton,
             "Add the user whose name is entered in the textbox (enabled for 'Default' user "
             "only)."},
            {w.UserAccountField,
             "The name of the new user to add (enabled for 'Default' user only). Initial "
             "password is the same as the username, and is case sensitive."},
            {w.DeleteUserAccountButton,
             "Delete the user selected in the popup menu (enabled for 'Default' user only)."},
            {w.SkinMenu,
             "Allows you to select from a range of backdrops (skins) for the main window."},
            {w.MaskPasswordsCheckBox,
             "Replaces any passwords displayed on the main window with asterixes."},
            {w.PrefCloseButton, "Save your settings and close this window."},
            {w.AutoLockTimeField,
             "The time from the last activity before the automatic lock is activated (use '0' "
             "to disable the auto-lock). The clipboard is also cleared."},
            {w.PasswordSizeField,
             "Sets the length of the generated password. Passwords can be from 1-1000 "
             "characters in length."},
            {w.HexadecimalRadioButton,
             "Characters from 0-9 and A-F are included in the generated password. Encryption "
             "keys up to 1000 hexadecimal characters (4000 bits) long can be generated."},
            {w.AlphanumericRadioButton,
             "Characters from a-z, A-Z and 0-9 are included in the generated password."},
            {w.NumericRadioButton, "Characters from 0-9 are included in the generated password."},
            {w.CopyToClipboardRadioButton,
             "The username/password is copied into the clipboard, ready for you to paste into "
             "your web browser."},
            {w.DragAndDropRadioButton,
             "The username/password can be dragged directly into your web browser."},
            {w.TimedPasteRadioButton,
             "The username/password is pasted after the selected delay time into the position "
             "you select in your Web browser."},
            {w.TimedPasteField,
             "Sets the time delay before the automatic paste occurs. Set the cursor for the "
             "paste first and a '0' delay time can be used."},
            {w.AutoEnterKeyPressCheckBox,
             "If there is an Auto-Tab (' # ') at the end of the username text, the password is "
             "included in the multiple paste and the Enter/Return key pressed automatically."},
            {w.GetNewsOnLaunchCheckBox,
             "Automatically get the latest news about Custodex software updates, etc. from the "
             "Internet on launch."},
            {w.ButtonStyleMenu, "Allows you to select a button style for the main window."},
            {w.TransparencySlider, "Set the level of transparency of the global floating window."},
        };
        testsupport::uncover(w);
        // Starts with the pointer off the controls, so the first hover is a real entry into its
        // control.
        testsupport::hoverAway(w);
        // The whole table is run twice. The second pass disables the account group, which changes
        // the four account controls and leaves the others enabled, so both colours are seen within
        // that pass.
        for (const bool enabled : {true, false}) {
            w.UserAccountGroupBox.setEnabled(enabled);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.sentence);
                testsupport::hover(w, c.control);
                EXPECT_EQ(w.HelpText.Text(), c.sentence);
                // The expected colour follows the control's own state and not the loop variable.
                // In the second pass the name field gives (170, 0, 0), while the skin menu,
                // outside the group, still gives black.
                const bool shownEnabled = c.control.Enabled();
                EXPECT_EQ(helpColour(w), shownEnabled ? QColor(0, 0, 0) : QColor(170, 0, 0));
                testsupport::hoverAway(w);
                // Leaving has to empty the line. It also keeps the rounds apart: a control without
                // a help sentence would show nothing in the next round, not the sentence of the
                // control before it.
                EXPECT_EQ(w.HelpText.Text(), "");
            }
        }
        w.Close();
    });
}

TEST_F(PreferencesHelpTest, PickingAnAccountRowShowsItsSentence) {
    // The account files have to be in place before the launch. The popup row is the part of the
    // file name between "Prefs-" and ".txt", so "Prefs-Zed.txt" becomes the row "Zed".
    ASSERT_TRUE(prefFolder().createAsFolder());
    for (const char* name : {"Prefs-Ann.txt", "Prefs-Zed.txt"})
        fw::writeFileAtomically(prefFolder().child(name), "");
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        // This sentence comes from picking a row and differs from the one the same popup shows
        // under the pointer, so the text can't be left over from a hover.
        testsupport::choosePopupRow(w.UserAccountPopupMenu, "Zed");
        EXPECT_EQ(w.HelpText.Text(), "Select the user whose account you wish to delete.");
        w.Close();
    });
}

TEST_F(PreferencesHelpTest, KeyFiltersLetThroughOnlyTheirKeys) {
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        // A row says whether a key may have an effect in a field. The filters differ: the lock
        // time takes the editing and arrow keys, while the password size and the delay refuse
        // them. The account name takes letters and the space but not the minus, period or slash.
        const struct {
            const char* what;
            fw::ui::TextField& field;
            Qt::Key key;
            bool passes;
        } cases[] = {
            {"lock 7", w.AutoLockTimeField, Qt::Key_7, true},
            {"lock a", w.AutoLockTimeField, Qt::Key_A, false},
            {"lock space", w.AutoLockTimeField, Qt::Key_Space, false},
            {"lock return", w.AutoLockTimeField, Qt::Key_Return, false},
            {"lock tab", w.AutoLockTimeField, Qt::Key_Tab, false},
            {"lock backspace", w.AutoLockTimeField, Qt::Key_Backspace, true},
            {"lock delete", w.AutoLockTimeField, Qt::Key_Delete, true},
            {"lock left", w.AutoLockTimeField, Qt::Key_Left, true},
            {"lock right", w.AutoLockTimeField, Qt::Key_Right, true},
            {"size 5", w.PasswordSizeField, Qt::Key_5, true},
            {"size x", w.PasswordSizeField, Qt::Key_X, false},
            {"size backspace", w.PasswordSizeField, Qt::Key_Backspace, false},
            {"size delete", w.PasswordSizeField, Qt::Key_Delete, false},
            {"size left", w.PasswordSizeField, Qt::Key_Left, false},
            {"size right", w.PasswordSizeField, Qt::Key_Right, false},
            {"delay 4", w.TimedPasteField, Qt::Key_4, true},
            {"delay minus", w.TimedPasteField, Qt::Key_Minus, false},
            {"delay backspace", w.TimedPasteField, Qt::Key_Backspace, false},
            {"delay left", w.TimedPasteField, Qt::Key_Left, false},
            {"name q", w.UserAccountField, Qt::Key_Q, true},
            {"name space", w.UserAccountField, Qt::Key_Space, true},
            {"name minus", w.UserAccountField, Qt::Key_Minus, false},
            {"name period", w.UserAccountField, Qt::Key_Period, false},
            {"name slash", w.UserAccountField, Qt::Key_Slash, false},
            {"name backspace", w.UserAccountField, Qt::Key_Backspace, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            QLineEdit* edit = c.field.lineEdit();
            // The click gives the field the focus before the key is sent. A failed assertion
            // leaves the lambda at once, so the remaining rows are not run.
            ASSERT_TRUE(testsupport::click(c.field));
            // A full one-digit field takes no digit; the others start at "12".
            const bool fullDelay = c.field.LimitText() == 1 && c.key != Qt::Key_4;
            // For the digit 4 the delay field starts empty, since its limit of one character would
            // refuse a second digit. For the other keys it starts with "5", so that a Backspace or
            // Left that got through would have something to act on.
            edit->setText(c.field.LimitText() == 1 ? (fullDelay ? "5" : "") : "12");
            // Between the two digits of "12" each editing key would leave a trace: Backspace gives
            // "2", Delete gives "1", Left moves the cursor to 0 and Right to 2. At either end one
            // of the arrow keys would do nothing and look filtered.
            edit->setCursorPosition(1);
            const QString before = edit->text();
            // Read back and not taken as 1, because in the empty delay field the cursor can't go
            // beyond 0.
            const int cursor = edit->cursorPosition();
            QTest::keyClick(edit, c.key);
            // Either a new text or a moved cursor counts as getting through; the arrow keys change
            // the cursor alone. A digit changes both: 7 typed into "12" at position 1 gives "172"
            // with the cursor at 2.
            const bool changed = edit->text() != before || edit->cursorPosition() != cursor;
            EXPECT_EQ(changed, c.passes);
        }
        testsupport::replaceText(w.PasswordSizeField, "12");
        w.Close();
    });
}

}  // namespace
