// The organiser's help line: a sentence for the control under the pointer,
// dark red while that control is disabled; over the link lines the pointer
// becomes the open hand while exactly one service is selected.
#include <QPalette>

#include "util/shell_state.h"
#include "organiser/organize_services_dialog.h"

namespace {

// The adjacent literals join into one string, so the space ending the first piece is needed to
// keep the words apart. The same holds for the other sentences here.
constexpr const char* kCategoryHelp =
    "Select a category. Click twice on an existing category to rename it. Reserved categories "
    "cannot be renamed.";
// Shared by the first-level and second-level lists, so the wording must suit both.
constexpr const char* kSubcategoryHelp =
    "Select a subcategory. Click twice on an existing subcategory to rename it. Reserved "
    "subcategories cannot be renamed.";
constexpr const char* kServicesHelp =
    "One or more services can be selected, dragged and dropped onto a new category or "
    "subcategory. To delete a web bookmark, select it and press the '-' button or 'Delete' key.";
constexpr const char* kSearchHelp =
    "Enter the first characters of a service name to filter the results. Start with '%' to "
    "display all service names containing the text eg. '%foru' finds 'Yahoo forums'.";
constexpr const char* kAddCategoryHelp =
    "Add a new category. Added categories are shown in italic-styled text, and unused categories "
    "will be removed automatically when Custodex is relaunched.";
// Shared by the add buttons of both subcategory levels.
constexpr const char* kAddSubcategoryHelp =
    "Add a new subcategory. Added subcategories are shown in italic-styled text, and unused "
    "subcategories will be removed automatically when Custodex is relaunched.";
constexpr const char* kDeleteBookmarkHelp =
    "Deletes the currently selected web bookmark. Other service types can only be deleted using "
    "the 'Remove Service' button on the main window, to prevent accidental deletion.";
constexpr const char* kLinkHelp =
    "Click on the link to go to the Web address. Right-Click the link to copy it to the "
    "clipboard.";
// Takes the place of kLinkHelp when no service or more than one is selected.
constexpr const char* kSelectOneHelp =
    "Select a single service, and then click on the link to go to the Web address.";

}  // namespace

// The colour is set on every call, so the red of a disabled control cannot carry over to the next
// sentence. The label's own palette is copied and only its text colour replaced, which leaves its
// other colours as they were.
void OrganizeServicesDialog::helpEnterText(const std::string& text, bool enabled) {
    HelpText.setText(text);
    const App::Colour& colour = enabled ? App::helpTextBlack : App::helpTextRed;
    QPalette palette = HelpText.label()->palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    HelpText.label()->setPalette(palette);
}

// Only the text is cleared. The colour may stay red, as nothing is shown in it and the next
// helpEnterText sets it again.
void OrganizeServicesDialog::helpExitText() {
    HelpText.setText("");
}

// Shared by the link and last-use lines. The enabled flag is a fixed true, so this help is never
// red: with zero or three services selected, the wording and the unchanged pointer tell the user
// that a single selection is needed.
void OrganizeServicesDialog::enterLinkHelp() {
    if (ServicesListbox.SelCount() == 1) {
        setMouseCursor(fw::ui::MouseCursor::HandOpen);
        helpEnterText(kLinkHelp, true);
    } else {
        helpEnterText(kSelectOneHelp, true);
    }
}

// The standard pointer is restored whether or not entering set the hand. The selection may have
// changed in between, so testing it again here could leave the hand showing.
void OrganizeServicesDialog::exitLinkHelp() {
    setMouseCursor(fw::ui::MouseCursor::StandardPointer);
    helpExitText();
}

// The enabled state is read as the pointer enters. A disabled list still explains itself, in the
// red text. Each enter handler needs its matching exit handler, or the sentence would stay after
// the pointer has left.
void OrganizeServicesDialog::CategoryListbox_MouseEnter() {
    helpEnterText(kCategoryHelp, CategoryListbox.Enabled());
}
void OrganizeServicesDialog::CategoryListbox_MouseExit() {
    helpExitText();
}
void OrganizeServicesDialog::MSBSubCategoryListbox_MouseEnter() {
    helpEnterText(kSubcategoryHelp, MSBSubCategoryListbox.Enabled());
}
void OrganizeServicesDialog::MSBSubCategoryListbox_MouseExit() {
    helpExitText();
}
// The sentence is the first-level list's, but the colour follows this list's own enabled state.
void OrganizeServicesDialog::LSBSubCategoryListbox_MouseEnter() {
    helpEnterText(kSubcategoryHelp, LSBSubCategoryListbox.Enabled());
}
void OrganizeServicesDialog::LSBSubCategoryListbox_MouseExit() {
    helpExitText();
}
void OrganizeServicesDialog::ServicesListbox_MouseEnter() {
    helpEnterText(kServicesHelp, ServicesListbox.Enabled());
}
void OrganizeServicesDialog::ServicesListbox_MouseExit() {
    helpExitText();
}
// Explains the two ways of searching: plain text matches the start of a name, a leading '%'
// matches anywhere in it.
void OrganizeServicesDialog::SearchEditField_MouseEnter() {
    helpEnterText(kSearchHelp, SearchEditField.Enabled());
}
void OrganizeServicesDialog::SearchEditField_MouseExit() {
    helpExitText();
}
void OrganizeServicesDialog::AddCategoryButton_MouseEnter() {
    helpEnterText(kAddCategoryHelp, AddCategoryButton.Enabled());
}
void OrganizeServicesDialog::AddCategoryButton_MouseExit() {
    helpExitText();
}
void OrganizeServicesDialog::AddMSBSubcategoryButton_MouseEnter() {
    helpEnterText(kAddSubcategoryHelp, AddMSBSubcategoryButton.Enabled());
}
void OrganizeServicesDialog::AddMSBSubcategoryButton_MouseExit() {
    helpExitText();
}
// Passes its own enabled state, as the two subcategory buttons share a sentence but can differ in
// being enabled.
void OrganizeServicesDialog::AddLSBSubcategoryButton_MouseEnter() {
    helpEnterText(kAddSubcategoryHelp, AddLSBSubcategoryButton.Enabled());
}
void OrganizeServicesDialog::AddLSBSubcategoryButton_MouseExit() {
    helpExitText();
}
// The sentence says which services the button can delete, so when the button is disabled the red
// text also gives the user a likely reason.
void OrganizeServicesDialog::DeleteBookmarkButton_MouseEnter() {
    helpEnterText(kDeleteBookmarkHelp, DeleteBookmarkButton.Enabled());
}
void OrganizeServicesDialog::DeleteBookmarkButton_MouseExit() {
    helpExitText();
}
void OrganizeServicesDialog::LinkText_MouseEnter() {
    enterLinkHelp();
}
void OrganizeServicesDialog::LinkText_MouseExit() {
    exitLinkHelp();
}
// Goes through the same helper as LinkText, so the two lines cannot differ in pointer or wording.
void OrganizeServicesDialog::LastUseText_MouseEnter() {
    enterLinkHelp();
}
void OrganizeServicesDialog::LastUseText_MouseExit() {
    exitLinkHelp();
}
