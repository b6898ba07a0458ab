// The category box's key filter and the two subcategory levels, gathered from
// the live services of the chosen category.
#include <algorithm>

#include "editing/add_service_dialog.h"
#include "framework/text.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace {

// Fills the two subcategory boxes from the stored services. Picking a category with the mouse runs
// the first-level rebuild, which records every first level and the second levels seen under it,
// then fills the lower box. A later change of the first level refills only the lower box from
// those records. MSBSubCategoryDict holds positions in LSBDictArray, so the two must be cleared
// and extended together.
constexpr char kNoSubcategory[] = "No Subcategory";
constexpr char kCategoryHelp[] =
    "Type in a new category name here (ie. into this groupbox), or select an existing category "
    "for the service from this menu.";

// The order ignores case, so "bank" and "Bank" count as equal and no lower-case block forms after
// the capitals.
void sortCI(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return fw::compareCI(a, b) < 0; });
}

}  // namespace

// True for a hyphen, a slash or a backslash, found by looking the key up inside that short string.
// The empty key is ruled out first, so it never counts as a match.
bool AddServiceDialog::isAllowedCategoryCharacter(const std::string& key) const {
    return !key.empty() && fw::inStrExact(1, "-/\\", key) > 0;
}

bool AddServiceDialog::ServiceCategoryComboBox_KeyDown(const std::string& key) {
    return isAllowedCategoryCharacter(key);
}

bool AddServiceDialog::ServiceCategoryComboBox_MouseDown(int, int) {
    isServiceCategoryComboboxMouseDown = true;
    return false;
}

void AddServiceDialog::ServiceCategoryComboBox_MouseUp(int, int) {
    isServiceCategoryComboboxMouseDown = false;
}

// The visibility step runs first because it may tick the Textclip box. Picking the category
// "Textclip" thus leaves the box ticked by the time it is tested below, and the subcategory
// rebuild is skipped.
void AddServiceDialog::ServiceCategoryComboBox_Change() {
    if (!isGroupboxBuildInProgress) setControlVisibilityOnCategory();
    if (isServiceCategoryComboboxMouseDown && !TextclipCheckBox.Value())
        rebuildMSBSubCategoryCombobox("");
}

// Typed text goes to the visibility step too, so typing "Textclip" in full switches the layout
// just as picking it does.
void AddServiceDialog::ServiceCategoryComboBox_TextChanged() {
    if (!isGroupboxBuildInProgress) setControlVisibilityOnCategory();
}

void AddServiceDialog::CategoryMSBSubComboBox_Change() {
    if (!isGroupboxBuildInProgress) rebuildLSBSubCategoryCombobox();
}

void AddServiceDialog::ServiceCategoryComboBox_MouseEnter() {
    helpEnterText(kCategoryHelp, ServiceCategoryComboBox.Enabled());
}
void AddServiceDialog::ServiceCategoryComboBox_MouseExit() {
    helpExitText();
}
void AddServiceDialog::CategoryMSBSubComboBox_MouseEnter() {
    helpEnterText(kCategoryHelp, CategoryMSBSubComboBox.Enabled());
}
void AddServiceDialog::CategoryMSBSubComboBox_MouseExit() {
    helpExitText();
}
void AddServiceDialog::CategoryLSBSubComboBox_MouseEnter() {
    helpEnterText(kCategoryHelp, CategoryLSBSubComboBox.Enabled());
}
void AddServiceDialog::CategoryLSBSubComboBox_MouseExit() {
    helpExitText();
}

// An empty name selects the first row; otherwise the row equal to name, ignoring case, is
// selected.
void AddServiceDialog::rebuildMSBSubCategoryCombobox(const std::string& name) {
    isGroupboxBuildInProgress = true;
    CategoryMSBSubComboBox.DeleteAllRows();
    CategoryLSBSubComboBox.DeleteAllRows();
    MSBSubCategoryDict.emplace();
    LSBDictArray.clear();

    const std::string category = ServiceCategoryComboBox.Text();
    // One index addresses the parallel store lists, so name, category and subcategory at i belong
    // to the same service.
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], category) ||
            !Module1::isLiveService(static_cast<int>(i)))
            continue;
        const std::string& value = Store::serviceSubCategories[i];
        // Fields count from 1: "Bank/Savings" gives "Bank" and "Savings", "Bank" alone gives an
        // empty second part, and a third part would be ignored.
        std::string first = fw::nthField(value, "/", 1);
        std::string second = fw::nthField(value, "/", 2);
        if (first.empty()) first = kNoSubcategory;
        if (second.empty()) second = kNoSubcategory;
        if (!MSBSubCategoryDict->hasKey(first)) {
            // The new dictionary is appended before its position is stored, so the first level
            // found gets 0 and the next gets 1.
            LSBDictArray.emplace_back();
            MSBSubCategoryDict->set(first, static_cast<int>(LSBDictArray.size() - 1));
        }
        LSBDictArray[static_cast<size_t>(MSBSubCategoryDict->value(first))].set(second, true);
    }

    std::vector<std::string> rows;
    // The "No Subcategory" key is held back from the sort and put in front afterwards, so row 0
    // exists even when no service matched.
    for (const std::string& key : MSBSubCategoryDict->keys())
        if (!fw::equalsCI(key, kNoSubcategory)) rows.push_back(key);
    sortCI(rows);
    rows.insert(rows.begin(), kNoSubcategory);

    int selected = -1;
    for (size_t r = 0; r < rows.size(); ++r) {
        CategoryMSBSubComboBox.AddRow(rows[r]);
        if (!name.empty() && fw::equalsCI(rows[r], name)) selected = static_cast<int>(r);
    }
    if (name.empty()) selected = 0;
    if (CategoryMSBSubComboBox.ListIndex() >= 0 || selected >= 0) {
        CategoryMSBSubComboBox.setListIndex(selected);
        // Called directly because the build flag is still set and keeps the box's Change handler
        // from doing it.
        rebuildLSBSubCategoryCombobox();
    }
    isGroupboxBuildInProgress = false;
}

void AddServiceDialog::rebuildLSBSubCategoryCombobox() {
    CategoryLSBSubComboBox.DeleteAllRows();
    if (CategoryMSBSubComboBox.ListIndex() < 0 || !MSBSubCategoryDict) return;
    const std::string first = CategoryMSBSubComboBox.Text();
    // The "No Subcategory" row is offered even if no service lacks a subcategory, so it may have
    // no entry yet. An empty one is added here for the lookup below.
    if (!MSBSubCategoryDict->hasKey(first)) {
        LSBDictArray.emplace_back();
        MSBSubCategoryDict->set(first, static_cast<int>(LSBDictArray.size() - 1));
    }
    std::vector<std::string> rows;
    for (const std::string& key :
         LSBDictArray[static_cast<size_t>(MSBSubCategoryDict->value(first))].keys())
        if (!key.empty() && !fw::equalsCI(key, kNoSubcategory)) rows.push_back(key);
    sortCI(rows);
    for (const std::string& row : rows)
        CategoryLSBSubComboBox.AddRow(row);
    if (CategoryLSBSubComboBox.ListCount() > 0) CategoryLSBSubComboBox.setListIndex(0);
}
