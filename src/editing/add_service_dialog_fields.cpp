// The add/edit window while it is shown: help lines, key filters, the
// password display, the text-clip layout, Cancel and the window's events.
#include <QColor>
#include <QLineEdit>
#include <QPalette>

#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "misc/edit_menu_bar.h"
#include "store/master_store_text.h"

namespace {

// Runs the window between opening and hiding. Control events reach their handlers through the
// bindings made at construction; the mouse handlers share one help label, written only while the
// window is active. The Textclip check box decides the layout, and the category text can force it
// on, so both routes end in setControlVisibilityOnCategory. Cancel and the close box hide the
// window and end with the same drop clean-up.
constexpr int kNormalWidth = 616;
constexpr int kTextclipWidth = 856;
// Window and notes both grow by 240, which keeps the right margin: 616 - (358 + 240) is 18, and so
// is 856 - (358 + 480).
constexpr int kNormalNotesWidth = 240;
constexpr int kTextclipNotesWidth = 480;
// The category box has one width for when the username rows return and a narrower one for when the
// subcategory boxes do; the second is applied later and wins if both return together.
constexpr int kCategoryWidthWithUsernameRows = 196;
constexpr int kCategoryWidthWithSubcategories = 176;

const QColor kEnabledHelp(0, 0, 0);
const QColor kDisabledHelp(170, 0, 0);

// A menu row without its last character, the colon.
std::string rowLabel(const fw::ui::PopupMenu& menu) {
    // Relies on each row ending in a colon, as those added by the constructor do: "Account No:"
    // gives "Account No".
    const std::string row = menu.Text();
    return fw::left(row, fw::len(row) - 1);
}

}  // namespace

// Called near the end of the constructor, after the menus have their rows and first selections, so
// that set-up runs before these handlers are attached. CategoryLSBSubComboBox has no Change
// binding because no further list depends on it.
void AddServiceDialog::bindHandlers() {
    CX_HANDLE(ServiceNameField, MouseEnter);
    CX_HANDLE(ServiceNameField, MouseExit);
    CX_HANDLE(ServiceNameField, KeyDown);
    CX_HANDLE(ServiceCategoryComboBox, MouseExit);
    CX_HANDLE(ServiceCategoryComboBox, MouseEnter);
    CX_HANDLE(ServiceCategoryComboBox, Change);
    CX_HANDLE(ServiceCategoryComboBox, TextChanged);
    CX_HANDLE(ServiceCategoryComboBox, KeyDown);
    CX_HANDLE(ServiceCategoryComboBox, MouseDown);
    CX_HANDLE(ServiceCategoryComboBox, MouseUp);
    CX_HANDLE(UsernameField, MouseEnter);
    CX_HANDLE(UsernameField, MouseExit);
    CX_HANDLE(PasswordField, MouseEnter);
    CX_HANDLE(PasswordField, MouseExit);
    CX_HANDLE(WebAddressField, MouseEnter);
    CX_HANDLE(WebAddressField, MouseExit);
    CX_HANDLE(NotesField, MouseEnter);
    CX_HANDLE(NotesField, MouseExit);
    CX_HANDLE(NotesField, KeyDown);
    CX_HANDLE(CancelButton, MouseEnter);
    CX_HANDLE(CancelButton, MouseExit);
    CX_HANDLE(CancelButton, Action);
    CX_HANDLE(SaveButton, MouseEnter);
    CX_HANDLE(SaveButton, MouseExit);
    CX_HANDLE(SaveButton, Action);
    CX_HANDLE(UsernameTypeMenu, MouseEnter);
    CX_HANDLE(UsernameTypeMenu, MouseExit);
    CX_HANDLE(PasswordTypeMenu, MouseEnter);
    CX_HANDLE(PasswordTypeMenu, MouseExit);
    CX_HANDLE_TIMER(DisplayPasswordTimer);
    CX_HANDLE(DisplayPasswordButton, MouseUp);
    CX_HANDLE(DisplayPasswordButton, MouseDown);
    CX_HANDLE(DisplayPasswordButton, MouseExit);
    CX_HANDLE(DisplayPasswordButton, MouseEnter);
    CX_HANDLE(DisplayPasswordButton, Action);
    CX_HANDLE(GenerateRandomButton, MouseDown);
    CX_HANDLE(GenerateRandomButton, MouseUp);
    CX_HANDLE(GenerateRandomButton, MouseExit);
    CX_HANDLE(GenerateRandomButton, MouseEnter);
    CX_HANDLE(GenerateRandomButton, Action);
    CX_HANDLE(CategoryMSBSubComboBox, MouseExit);
    CX_HANDLE(CategoryMSBSubComboBox, MouseEnter);
    CX_HANDLE(CategoryMSBSubComboBox, Change);
    CX_HANDLE(CategoryLSBSubComboBox, MouseExit);
    CX_HANDLE(CategoryLSBSubComboBox, MouseEnter);
    CX_HANDLE(TextclipCheckBox, Action);
    CX_HANDLE(TextclipCheckBox, MouseEnter);
    CX_HANDLE(TextclipCheckBox, MouseExit);
}

// Black text describes an enabled control and dark red a disabled one. When the window is not
// active the call returns early and leaves the label as it was.
void AddServiceDialog::helpEnterText(const std::string& text, bool enabled) {
    if (!ForeMost) return;
    QPalette palette = HelpText.label()->palette();
    palette.setColor(QPalette::WindowText, enabled ? kEnabledHelp : kDisabledHelp);
    HelpText.label()->setPalette(palette);
    HelpText.setText(text);
}

// Clears without testing ForeMost, so a line written before the window lost activation still goes
// away when the mouse leaves the control.
void AddServiceDialog::helpExitText() {
    HelpText.setText("");
}

void AddServiceDialog::ServiceNameField_MouseEnter() {
    helpEnterText("Enter the name of the service.", ServiceNameField.Enabled());
}
void AddServiceDialog::ServiceNameField_MouseExit() {
    helpExitText();
}

// Only the underscore gives true; the limit on length is set separately in the constructor.
bool AddServiceDialog::ServiceNameField_KeyDown(const std::string& key) {
    return key == "_";
}

// Both labels are read from the menus at the moment of hovering. With "Account No:" and "PIN:"
// chosen, the line asks for the 'Account No' and says that ' #' at the end includes the 'PIN'.
void AddServiceDialog::UsernameField_MouseEnter() {
    helpEnterText("Enter the '" + rowLabel(UsernameTypeMenu) + "' for the service. " +
                      "To auto-fill Web forms, put ' # ' between text entries here to "
                      "auto-paste them in order in 'Timed Paste' mode (set in preferences), " +
                      "with ' #' at end to include '" + rowLabel(PasswordTypeMenu) +
                      "'. See user manual for details.",
                  UsernameField.Enabled());
}
void AddServiceDialog::UsernameField_MouseExit() {
    helpExitText();
}

void AddServiceDialog::PasswordField_MouseEnter() {
    helpEnterText("Enter the '" + rowLabel(PasswordTypeMenu) + "' for the service.",
                  PasswordField.Enabled());
}
void AddServiceDialog::PasswordField_MouseExit() {
    helpExitText();
}

void AddServiceDialog::WebAddressField_MouseEnter() {
    helpEnterText("Enter the web or FTP address for the service.", WebAddressField.Enabled());
}
void AddServiceDialog::WebAddressField_MouseExit() {
    helpExitText();
}

// The notes area doubles as the text of a textclip, so the line follows the check box rather than
// the category.
void AddServiceDialog::NotesField_MouseEnter() {
    if (TextclipCheckBox.Value())
        helpEnterText(
            "Enter the text to be copied to the clipboard (or pasted in) when the 'Textclip' "
            "button action is performed (this button replaces the 'Web Address' button when a "
            "textclip is selected).",
            NotesField.Enabled());
    else
        helpEnterText(
            "Enter any additional notes which are to be included with the service information. "
            "This area is used to enter a textclip, if the 'Textclip' checkbox above is checked.",
            NotesField.Enabled());
}
void AddServiceDialog::NotesField_MouseExit() {
    helpExitText();
}

bool AddServiceDialog::NotesField_KeyDown(const std::string& key) {
    // Each refused character is compared with the whole key, so "<" and ">" give true and
    // everything else falls through to false.
    for (const char refused : std::string("<>"))
        if (key == std::string(1, refused)) return true;
    return false;
}

void AddServiceDialog::CancelButton_MouseEnter() {
    helpEnterText("Close this window without saving any changes.", CancelButton.Enabled());
}
void AddServiceDialog::CancelButton_MouseExit() {
    helpExitText();
}

void AddServiceDialog::SaveButton_MouseEnter() {
    // Any caption other than "Update", ignoring case, gets the text for adding.
    if (fw::equalsCI(SaveButton.Caption(), "Update"))
        helpEnterText("Update the information for the service, and close this window.",
                      SaveButton.Enabled());
    else
        helpEnterText(
            "Save the information for the service. Hold down the 'Ctrl' key to save the service "
            "and then clear this dialog, ready for a new entry.",
            SaveButton.Enabled());
}
void AddServiceDialog::SaveButton_MouseExit() {
    helpExitText();
}

void AddServiceDialog::UsernameTypeMenu_MouseEnter() {
    helpEnterText("Select the 'Username' title of the service.", UsernameTypeMenu.Enabled());
}
void AddServiceDialog::UsernameTypeMenu_MouseExit() {
    helpExitText();
}
void AddServiceDialog::PasswordTypeMenu_MouseEnter() {
    helpEnterText("Select the 'Password' title of the service.", PasswordTypeMenu.Enabled());
}
void AddServiceDialog::PasswordTypeMenu_MouseExit() {
    helpExitText();
}

void AddServiceDialog::DisplayPasswordButton_MouseEnter() {
    helpEnterText("Unmask the password for 15 seconds.", DisplayPasswordButton.Enabled());
}
void AddServiceDialog::DisplayPasswordButton_MouseExit() {
    helpExitText();
}

void AddServiceDialog::TextclipCheckBox_MouseEnter() {
    helpEnterText(
        "Mark this service as a 'Textclip' - textclips allow easy storage and pasting of "
        "snippets of text for construction of standardized emails, text documents, etc.",
        TextclipCheckBox.Enabled());
}
void AddServiceDialog::TextclipCheckBox_MouseExit() {
    helpExitText();
}

// --- The password display ---

void AddServiceDialog::displayPWTimerAction() {
    PasswordField.setPassword(true);
    PasswordField.Refresh();
}

void AddServiceDialog::unmaskPasswordForAWhile() {
    PasswordField.setPassword(false);
    PasswordField.Refresh();
    // Setting the mode starts the single 15000 ms run, and the button handler later reads that
    // mode to learn that the password is on show.
    DisplayPasswordTimer.setMode(fw::Timer::Mode::Single);
}

void AddServiceDialog::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

bool AddServiceDialog::DisplayPasswordButton_MouseDown(int x, int y) {
    return DisplayPasswordButton.setButtonDownPict(x, y);
}
void AddServiceDialog::DisplayPasswordButton_MouseUp(int x, int y) {
    DisplayPasswordButton.setButtonUpPict(x, y);
}

void AddServiceDialog::DisplayPasswordButton_Action() {
    // The timer's mode stands in for a separate "shown" flag: Single means an unmasked period is
    // running, so this click ends it early.
    if (DisplayPasswordTimer.mode() == fw::Timer::Mode::Single) {
        displayPWTimerAction();
        // Without this the mode would still read Single, and a click soon after would mask again
        // instead of showing the password.
        DisplayPasswordTimer.setMode(fw::Timer::Mode::Off);
    } else {
        unmaskPasswordForAWhile();
    }
}

// --- The text-clip layout ---

void AddServiceDialog::TextclipCheckBox_Action() {
    const bool textclip = TextclipCheckBox.Value();
    setWidth(textclip ? kTextclipWidth : kNormalWidth);
    NotesField.setWidth(textclip ? kTextclipNotesWidth : kNormalNotesWidth);
    setControlVisibilityOnCategory();
}

// Brings the controls into line with the category and the check box. It can be called repeatedly:
// each group is touched only when its visibility differs from what is wanted. The nested call made
// through the check box goes no deeper, since the box is ticked by then, and the outer call then
// finds the groups already switched.
void AddServiceDialog::setControlVisibilityOnCategory() {
    const bool textclipCategory = fw::equalsCI(ServiceCategoryComboBox.Text(), "Textclip");
    // Checking runs TextclipCheckBox_Action, which calls this routine anew.
    if (textclipCategory && !TextclipCheckBox.Value()) TextclipCheckBox.setValue(true);
    // The category "Textclip" locks the box in its ticked state. Leaving that category unlocks it
    // but does not untick it, so the textclip layout stays until the user clears the box.
    if (textclipCategory && TextclipCheckBox.Enabled()) TextclipCheckBox.setEnabled(false);
    if (!textclipCategory && !TextclipCheckBox.Enabled()) TextclipCheckBox.setEnabled(true);

    // Taken from the check box, not the category, so a service in any category can be a textclip.
    // All three flags get the same value here.
    const bool shown = !TextclipCheckBox.Value();
    isUsernamePasswordVisible = shown;
    isSubCategoriesVisible = shown;
    isWebAddressVisible = shown;

    // UsernameTypeMenu stands for its whole group of six controls, so these must be shown and
    // hidden together or the test would misjudge the rest.
    if (UsernameTypeMenu.Visible() != isUsernamePasswordVisible) {
        if (isUsernamePasswordVisible)
            ServiceCategoryComboBox.setWidth(kCategoryWidthWithUsernameRows);
        for (fw::ui::Control* c : std::initializer_list<fw::ui::Control*>{
                 &UsernameTypeMenu, &UsernameField, &PasswordTypeMenu, &PasswordField,
                 &DisplayPasswordButton, &GenerateRandomButton})
            c->setVisible(isUsernamePasswordVisible);
    }
    // The constructor hides these boxes, so the first call with Textclip unticked shows them. The
    // lists are rebuilt for the current category before they appear, since category changes made
    // under Textclip did not refill them.
    if (CategoryMSBSubComboBox.Visible() != isSubCategoriesVisible) {
        if (isSubCategoriesVisible) {
            ServiceCategoryComboBox.setWidth(kCategoryWidthWithSubcategories);
            rebuildMSBSubCategoryCombobox("");
        }
        CategoryMSBSubComboBox.setVisible(isSubCategoriesVisible);
        CategoryLSBSubComboBox.setVisible(isSubCategoriesVisible);
    }
    // The notes title goes with the web address pair, so in the textclip layout it is hidden while
    // the notes area stays.
    if (WebAddressTitleText.Visible() != isWebAddressVisible) {
        WebAddressTitleText.setVisible(isWebAddressVisible);
        WebAddressField.setVisible(isWebAddressVisible);
        NotesTitleText.setVisible(isWebAddressVisible);
    }
}

// --- Cancel and the window's events ---

void AddServiceDialog::finishDropBoxAdd() {
    if (Editing::isAddFromDropBox && Editing::isAddFromFloater)
        MainWindow_ImplicitInstance().doExpandButtonAction();
    Editing::isAddFromDropBox = false;
    Editing::isAddFromFloater = false;
}

// The shared DialogOpen flag is cleared before hiding, and the drop clean-up comes last, once this
// window is out of the way. No field is reset or stored here.
void AddServiceDialog::CancelButton_Action() {
    Login::DialogOpen = false;
    Hide();
    finishDropBoxAdd();
}

void AddServiceDialog::Event_Open() {
    Misc::installDialogEditMenuBar(*this);
}

// Runs at every activation, so coming back from another window also moves the focus to the name
// field, with the caret at the start and nothing selected.
void AddServiceDialog::Event_Activate() {
    ForeMost = true;
    ServiceNameField.SetFocus();
    ServiceNameField.setSelection(0, 0);
}

void AddServiceDialog::Event_Deactivate() {
    ForeMost = false;
}

// Saves the window states on each move, which gives the preferences store a current position to
// restore.
void AddServiceDialog::Event_Moved() {
    CommonModule::saveWindowStates();
}

// Follows the same steps as Cancel, but also rebuilds the main window's service menu before
// hiding.
void AddServiceDialog::Event_Close() {
    Login::DialogOpen = false;
    MainWindow_ImplicitInstance().rebuildServiceMenu();
    Hide();
    finishDropBoxAdd();
}
