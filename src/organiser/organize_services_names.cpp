// Adding, renaming and merging categories and subcategories by editing a
// row in place. An added name is only recorded (it becomes real when
// services are dropped on it); a rename changes every service that carries
// the name, asks before merging into an existing one, and leaves the lists
// and the data file to a rebuild one timer period later. A refused name or a
// declined merge puts the old name back in the row at once.
#include "editing/distribution_hook.h"
#include "framework/text.h"
#include "login/login_services.h"
#include "mainwindow/main_window.h"
#include "organiser/merge_category_dialog.h"
#include "organiser/organiser_changes.h"
#include "organiser/organiser_names.h"
#include "organiser/organiser_state.h"
#include "organiser/organize_services_dialog.h"
#include "store/jobs_file.h"
#include "store/store_state.h"
#include "styles/picture_items.h"
#include "util/error_box.h"

using fw::ui::ListBox;
using Organiser::NameLevel;

namespace {

constexpr const char* kCategoryQuestion =
    "The category name you have entered already exists. Do you wish to merge the services with "
    "those in the existing category?";
constexpr const char* kSubcategoryQuestion =
    "The subcategory name you have entered already exists. Do you wish to merge the services "
    "with those in the existing subcategory?";

std::string selectedText(const ListBox& list) {
    const int row = list.ListIndex();
    return row >= 0 ? list.List(row) : std::string();
}

// A rename that does not happen leaves the row reading the name it had, so
// that the row tells the name its services carry.
void showOldName(ListBox& list, int row, int column, const std::string& old) {
    list.setCell(row, column, old);
}

// The common start of an edit's end: false when nothing is to be done, the
// name unchanged or refused (the message shown, the old name back in the
// row), or recorded as added.
bool takesRename(ListBox& list, int row, int column, const std::string& newName,
                 const std::string& old, NameLevel level, bool& addFlag,
                 std::vector<std::string>& added) {
    if (fw::equalsCI(newName, old)) return false;
    if (!Organiser::isValidName(newName, level)) {
        CommonModule::showMessage(Organiser::invalidNameMessage(level));
        showOldName(list, row, column, old);
        addFlag = false;
        return false;
    }
    if (addFlag) {
        added.push_back(newName);
        addFlag = false;
        return false;
    }
    return true;
}

}  // namespace

bool OrganizeServicesDialog::confirmMerge(const std::string& question) {
    Organiser::mergeCategoriesConfirmed = false;
    MergeCategoryDialog_ImplicitInstance().DescriptionText.setText(question);
    MergeCategoryDialog_ImplicitInstance().ShowModal();
    return Organiser::mergeCategoriesConfirmed;
}

void OrganizeServicesDialog::addRow(ListBox& list, bool& addFlag) {
    addFlag = true;
    list.AddRow("Untitled");
    const int row = list.ListCount() - 1;
    list.setCellType(row, 0, ListBox::CellType::Editable);
    list.setCellItalic(row, 0, true);
    list.setRowPicture(row, PictureItems::foldericon());
    // Its whole text selected, so that typing replaces "Untitled".
    list.EditCell(row, 0);
}

void OrganizeServicesDialog::AddCategoryButton_Action() {
    addRow(CategoryListbox, isNewCategory);
}
void OrganizeServicesDialog::AddMSBSubcategoryButton_Action() {
    addRow(MSBSubCategoryListbox, isNewMSBSubCategory);
}
void OrganizeServicesDialog::AddLSBSubcategoryButton_Action() {
    addRow(LSBSubCategoryListbox, isNewLSBSubCategory);
}

void OrganizeServicesDialog::CategoryListbox_CellGotFocus(int row, int column) {
    CategoryLBOldValStr = CategoryListbox.Cell(row, column);
}
void OrganizeServicesDialog::MSBSubCategoryListbox_CellGotFocus(int row, int column) {
    MSBSubCategoryLBOldValStr = MSBSubCategoryListbox.Cell(row, column);
}
void OrganizeServicesDialog::LSBSubCategoryListbox_CellGotFocus(int row, int column) {
    LSBSubCategoryLBOldValStr = LSBSubCategoryListbox.Cell(row, column);
}

void OrganizeServicesDialog::CategoryListbox_CellLostFocus(int row, int column) {
    NewCategoryName = CategoryListbox.Cell(row, column);
    const std::string& old = CategoryLBOldValStr;
    if (!takesRename(CategoryListbox, row, column, NewCategoryName, old, NameLevel::Category,
                     isNewCategory, NewCategoryArray))
        return;
    isNewCategory = false;
    if (Organiser::categoryListed(NewCategoryName) && !confirmMerge(kCategoryQuestion)) {
        showOldName(CategoryListbox, row, column, old);
        return;
    }
    const bool merge = Organiser::mergeCategoriesConfirmed;
    if (Organiser::renameCategory(old, NewCategoryName, merge)) {
        if (fw::equalsCI(Store::currentUserName, "Default")) {
            // The scheduler waits while its jobs are rewritten, then runs in
            // step with the clock again.
            MainWindow_ImplicitInstance().QuarterMinuteTimer.setMode(fw::Timer::Mode::Off);
            Organiser::renameJobCategory(old, NewCategoryName);
            CommonModule::saveImportExportPrefs();
            Login::loginServices().alignSchedulerCounters();
        }
        // Every importer takes its next file again, every timed exporter
        // exports again.
        Distribution::ImportedTimestampList.clear();
        Distribution::ExportedSinceChangeList.clear();
    }
    RebuildTimer.setMode(fw::Timer::Mode::Single);
}

void OrganizeServicesDialog::MSBSubCategoryListbox_CellLostFocus(int row, int column) {
    NewMSBSubCategoryName = MSBSubCategoryListbox.Cell(row, column);
    if (!takesRename(MSBSubCategoryListbox, row, column, NewMSBSubCategoryName,
                     MSBSubCategoryLBOldValStr, NameLevel::Subcategory, isNewMSBSubCategory,
                     NewMSBSubCategoryArray))
        return;
    isNewMSBSubCategory = false;
    const std::string category = selectedText(CategoryListbox);
    if (Organiser::firstLevelExists(category, NewMSBSubCategoryName) &&
        !confirmMerge(kSubcategoryQuestion)) {
        showOldName(MSBSubCategoryListbox, row, column, MSBSubCategoryLBOldValStr);
        return;
    }
    Organiser::renameFirstLevel(category, MSBSubCategoryLBOldValStr, NewMSBSubCategoryName);
    RebuildMSBSubcategoryTimer.setMode(fw::Timer::Mode::Single);
}

void OrganizeServicesDialog::LSBSubCategoryListbox_CellLostFocus(int row, int column) {
    NewLSBSubCategoryName = LSBSubCategoryListbox.Cell(row, column);
    if (!takesRename(LSBSubCategoryListbox, row, column, NewLSBSubCategoryName,
                     LSBSubCategoryLBOldValStr, NameLevel::Subcategory, isNewLSBSubCategory,
                     NewLSBSubCategoryArray))
        return;
    isNewLSBSubCategory = false;
    const std::string category = selectedText(CategoryListbox);
    const std::string first = selectedText(MSBSubCategoryListbox);
    if (Organiser::secondLevelExists(category, first, NewLSBSubCategoryName) &&
        !confirmMerge(kSubcategoryQuestion)) {
        showOldName(LSBSubCategoryListbox, row, column, LSBSubCategoryLBOldValStr);
        return;
    }
    Organiser::renameSecondLevel(category, first, LSBSubCategoryLBOldValStr, NewLSBSubCategoryName);
    if (const int* at = MSBSubCategoryDict.find(first)) {
        Organiser::SecondLevelDict& seconds = LSBDictArray[static_cast<size_t>(*at)];
        if (seconds.remove(LSBSubCategoryLBOldValStr)) seconds.set(NewLSBSubCategoryName, true);
    }
    RebuildLSBSubcategoryTimer.setMode(fw::Timer::Mode::Single);
}
