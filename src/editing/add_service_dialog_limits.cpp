// What a field's limit cut is told at once. The help line would not do: it
// is the pointer's guide, and moving on to Save replaces it, so a long paste
// cut to its first characters would still be saved unnoticed. A message box,
// as the window's save refusals use, is seen before the save.
#include <string>

#include "editing/add_service_dialog.h"
#include "framework/text.h"
#include "util/error_box.h"

namespace {

// A label menu's row without its colon, as the help lines quote it.
std::string quotedLabel(const fw::ui::PopupMenu& menu) {
    const std::string row = menu.Text();
    return "The '" + fw::left(row, fw::len(row) - 1) + "'";
}

void tellCut(const std::string& what, int limit) {
    CommonModule::showMessage(what + " can be at most " + std::to_string(limit) +
                              " characters long. What was typed or pasted beyond that was left "
                              "out.");
}

}  // namespace

void AddServiceDialog::bindLimitReports() {
    CX_HANDLE(ServiceNameField, LimitCut);
    CX_HANDLE(UsernameField, LimitCut);
    CX_HANDLE(PasswordField, LimitCut);
    CX_HANDLE(WebAddressField, LimitCut);
    CX_HANDLE(NotesField, LimitCut);
}

void AddServiceDialog::ServiceNameField_LimitCut() {
    tellCut("The service name", ServiceNameField.LimitText());
}
void AddServiceDialog::UsernameField_LimitCut() {
    tellCut(quotedLabel(UsernameTypeMenu), UsernameField.LimitText());
}
void AddServiceDialog::PasswordField_LimitCut() {
    tellCut(quotedLabel(PasswordTypeMenu), PasswordField.LimitText());
}
void AddServiceDialog::WebAddressField_LimitCut() {
    tellCut("The web address", WebAddressField.LimitText());
}
void AddServiceDialog::NotesField_LimitCut() {
    tellCut(TextclipCheckBox.Value() ? "The textclip" : "The notes", NotesField.LimitText());
}
