// Save: the window's fields become one service of the store, the data file
// is written at once, the on-change exporters run and the picker follows.
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "editing/service_changes.h"
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/error_box.h"

namespace {

// The editor's last selection (32767 selects the whole name).
constexpr int kSelectAll = 32767;

// Used by both modes of Save. The category row is selected first, then the service by name within
// it, and the labels are refreshed last so that they show the new selection.
void showPickerSelection(const std::string& category, const std::string& name) {
    Module1::selectCategoryRow(category);
    Store::lastSelectedService = name;
    Module1::selectCategoryByText(Store::lastSelectedService);
    MainWindow_ImplicitInstance().changeServiceLabels();
}

}  // namespace

// The button's caption decides between updating and adding. A refusal returns before anything is
// written to the data file and leaves the window open.
void AddServiceDialog::SaveButton_Action() {
    using namespace Editing;
    // The markers go into the fields themselves, ahead of the checks, so they stay visible even
    // when the save is refused.
    UsernameField.setText(withEmptyMarker(UsernameField.Text(), kNoUsername));
    PasswordField.setText(withEmptyMarker(PasswordField.Text(), kNoPassword));
    // Taken before registerCategory, which may rebuild the category popups.
    const std::string subCategory =
        subCategoryValue(CategoryMSBSubComboBox.Text(), CategoryLSBSubComboBox.Text());

    const Refusal refusal =
        checkBeforeSave(ServiceNameField.Text(), ServiceCategoryComboBox.Text());
    if (!refusal.message.empty()) {
        if (refusal.placeCaret) ServiceNameField.setSelection(0, 0);
        CommonModule::showMessage(refusal.message);
        return;
    }

    // Runs only after the checks, so that a reserved name never enters the category list.
    registerCategory(ServiceCategoryComboBox.Text());
    const std::string category = ServiceCategoryComboBox.Text();
    // Trimming comes before the search for an existing name, so " Mail " collides with "Mail". The
    // notes are left out and keep their outer white space.
    for (fw::ui::TextField* field :
         {&ServiceNameField, &UsernameField, &PasswordField, &WebAddressField})
        field->setText(fw::trim(field->Text()));

    ServiceValues values;
    values.name = ServiceNameField.Text();
    values.types = labelPair(UsernameTypeMenu.Text(), PasswordTypeMenu.Text());
    values.username = UsernameField.Text();
    values.password = PasswordField.Text();
    values.notes = notesForStore(NotesField.Text());
    values.category = category;
    values.subCategory = subCategory;
    values.webAddress = WebAddressField.Text();

    if (fw::equalsCI(SaveButton.Caption(), "Update")) {
        // editServiceIndex is passed by reference and may point to another entry afterwards.
        const EditOutcome outcome = editService(editServiceIndex, values);
        if (outcome.kind == EditOutcome::Kind::NameExists) {
            CommonModule::showMessage(kNameExists);
            return;
        }
        if (outcome.kind == EditOutcome::Kind::OutsideStore) return;
        showPickerSelection(category, values.name);
        writeDataFile();
        // A rename leaves a tombstone in the old category, so its exporters are concerned too:
        // renaming a service while moving it from "Work" to "Home" gives {"Home", "Work"}.
        std::vector<std::string> exported{category};
        if (!outcome.renamedFromCategory.empty()) exported.push_back(outcome.renamedFromCategory);
        runOnChangeExports(exported);
        Login::DialogOpen = false;
        MainWindow_ImplicitInstance().rebuildServiceMenu();
        Hide();
        return;
    }

    if (addService(values) < 0) {
        CommonModule::showMessage(kNameExists);
        return;
    }
    showPickerSelection(category, values.name);
    ServiceNameField.setText("");
    UsernameField.setText("");
    PasswordField.setText("");
    NotesField.setText("");
    WebAddressField.setText("");
    ServiceNameField.SetFocus();
    ServiceNameField.setSelection(0, kSelectAll);
    Store::isVaultLoaded = true;
    writeDataFile();
    runOnChangeExports({category});
    // Holding Control keeps the emptied window open for the next service, except when it was
    // opened from a drop box.
    if (isAddFromDropBox || !fw::controlKey()) {
        MainWindow_ImplicitInstance().rebuildServiceMenu();
        Hide();
    }
    if (isAddFromDropBox && isAddFromFloater) MainWindow_ImplicitInstance().doExpandButtonAction();
    // Cleared only after the tests above have used them, so that the next add does not count as a
    // drop.
    isAddFromDropBox = false;
    isAddFromFloater = false;
}
