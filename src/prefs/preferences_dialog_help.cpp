// The help line (each control's sentence while the pointer is over it, in
// black or, for a disabled control, dark red) and the key filters.
#include <QColor>
#include <QLabel>
#include <QPalette>

#include "util/shell_state.h"
#include "framework/text.h"
#include "prefs/preferences_dialog.h"
#include "util/key_utils.h"

namespace {

constexpr const char kAccountPopupChangeHelp[] =
    "Select the user whose account you wish to delete.";
constexpr const char kDigits[] = "0123456789";

// One row per control with hover help. Rows live only while bindHelpHandlers runs, so nothing
// bound there may refer back to a row.
struct HelpRow {
    fw::ui::Control& control;
    // Put before "_MouseEnter" and "_MouseExit" to label the two bindings, as in
    // "SkinMenu_MouseEnter".
    const char* name;
    const char* sentence;
};

// The size test is needed because inStr looks for a substring: a key text such as "12" occurs
// inside kDigits and would otherwise count as one digit. "0" is found at position 1, hence the
// test for more than 0.
bool isDigit(const std::string& key) {
    return key.size() == 1 && fw::inStr(1, kDigits, key) > 0;
}

}  // namespace

// The colour is set with each sentence, because one label serves enabled and disabled controls in
// turn. The palette is copied, given a new WindowText colour and set back, so its other colours
// stay as they were.
void PreferencesDialog::helpPrefsEnterText(const std::string& text, bool enabled) {
    HelpText.setText(text);
    const App::Colour& colour = enabled ? App::helpTextBlack : App::helpTextRed;
    QPalette palette = HelpText.label()->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    HelpText.label()->setPalette(palette);
}

// Only the text is cleared; the last colour stays on the empty label until helpPrefsEnterText
// chooses again.
void PreferencesDialog::helpPrefsExitText() {
    HelpText.setText("");
}

bool PreferencesDialog::itsAControlKey(const std::string& key) {
    // The Module1 qualifier is needed: unqualified, the name would find this member, which would
    // call itself without end.
    return Module1::itsAControlKey(key);
}

void PreferencesDialog::UserAccountPopupMenu_Change() {
    helpPrefsEnterText(kAccountPopupChangeHelp, UserAccountPopupMenu.Enabled());
}

// True refuses the key, false lets it through: "7" and the control keys pass, "x" does not. Only
// single keys are judged here; PrefCloseButton_Action checks the range.
bool PreferencesDialog::AutoLockTimeField_KeyDown(const std::string& key) {
    return !isDigit(key) && !itsAControlKey(key);
}

// A wrong digit is typed over: the control keys are refused here too.
bool PreferencesDialog::PasswordSizeField_KeyDown(const std::string& key) {
    // "0" passes, so a size of 0 can be typed; PrefCloseButton_Action refuses it.
    return !isDigit(key);
}

// With the field's limit of one character, typing can give only 0 to 9 seconds.
bool PreferencesDialog::TimedPasteField_KeyDown(const std::string& key) {
    return !isDigit(key);
}

// Called at the end of the constructor. A control without a row, such as the group boxes and the
// labels, changes nothing in the help line.
void PreferencesDialog::bindHelpHandlers() {
    const HelpRow rows[] = {
        {UserAccountPopupMenu, "UserAccountPopupMenu",
         "Select the name of the user to delete (enabled for 'Default' user only)."},
        {AddUserAccountButton, "AddUserAccountButton",
         "Add the user whose name is entered in the textbox (enabled for 'Default' user only)."},
        {UserAccountField, "UserAccountField",
         "The name of the new user to add (enabled for 'Default' user only). Initial password "
         "is the same as the username, and is case sensitive."},
        {DeleteUserAccountButton, "DeleteUserAccountButton",
         "Delete the user selected in the popup menu (enabled for 'Default' user only)."},
        {SkinMenu, "SkinMenu",
         "Allows you to select from a range of backdrops (skins) for the main window."},
        {MaskPasswordsCheckBox, "MaskPasswordsCheckBox",
         "Replaces any passwords displayed on the main window with asterixes."},
        {AutoSyncCheckBox, "AutoSyncCheckBox",
         "Automatically synchronizes your service data between the portable and desktop "
         "versions of Custodex."},
        {PrefCloseButton, "PrefCloseButton", "Save your settings and close this window."},
        {AutoLockTimeField, "AutoLockTimeField",
         "The time from the last activity before the automatic lock is activated (use '0' to "
         "disable the auto-lock). The clipboard is also cleared."},
        {PasswordSizeField, "PasswordSizeField",
         "Sets the length of the generated password. Passwords can be from 1-1000 characters in "
         "length."},
        {HexadecimalRadioButton, "HexadecimalRadioButton",
         "Characters from 0-9 and A-F are included in the generated password. Encryption keys "
         "up to 1000 hexadecimal characters (4000 bits) long can be generated."},
        {AlphanumericRadioButton, "AlphanumericRadioButton",
         "Characters from a-z, A-Z and 0-9 are included in the generated password."},
        {NumericRadioButton, "NumericRadioButton",
         "Characters from 0-9 are included in the generated password."},
        {CopyToClipboardRadioButton, "CopyToClipboardRadioButton",
         "The username/password is copied into the clipboard, ready for you to paste into your "
         "web browser."},
        {DragAndDropRadioButton, "DragAndDropRadioButton",
         "The username/password can be dragged directly into your web browser."},
        {TimedPasteRadioButton, "TimedPasteRadioButton",
         "The username/password is pasted after the selected delay time into the position you "
         "select in your Web browser."},
        {TimedPasteField, "TimedPasteField",
         "Sets the time delay before the automatic paste occurs. Set the cursor for the paste "
         "first and a '0' delay time can be used."},
        {AutoEnterKeyPressCheckBox, "AutoEnterKeyPressCheckBox",
         "If there is an Auto-Tab (' # ') at the end of the username text, the password is "
         "included in the multiple paste and the Enter/Return key pressed automatically."},
        {GetNewsOnLaunchCheckBox, "GetNewsOnLaunchCheckBox",
         "Automatically get the latest news about Custodex software updates, etc. from the "
         "Internet on launch."},
        {ButtonStyleMenu, "ButtonStyleMenu",
         "Allows you to select a button style for the main window."},
        {TransparencySlider, "TransparencySlider",
         "Set the level of transparency of the global floating window."},
    };
    for (const HelpRow& row : rows) {
        // The lambda below captures what this reference names, the dialog's own control, so it
        // stays valid after rows is gone. Capturing row by reference instead would leave it
        // dangling.
        fw::ui::Control& control = row.control;
        const std::string sentence = row.sentence;
        // Enabled is asked when the pointer enters, not when binding, so a control disabled later
        // gets the red text from then on.
        control.MouseEnter.bind(
            labelOf(std::string(row.name) + "_MouseEnter"),
            [this, &control, sentence] { helpPrefsEnterText(sentence, control.Enabled()); });
        control.MouseExit.bind(labelOf(std::string(row.name) + "_MouseExit"),
                               [this] { helpPrefsExitText(); });
    }
}
