/*
 * Carries categoryList into the category controls and reads the pickers' selection back as a
 * service index. A refill writes the rows and ends in selectCategoryRow, which marks a category
 * row as selected; after a load, a service list rebuild is added only where the refill did not
 * already cause a fitting one. In the other direction, findSelectedServiceIndex takes the main
 * window's two popup texts and lets categoryFilterLetsIn decide which live service they stand for.
 */
#include "store/category_popups.h"

#include <vector>

#include "framework/text.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_controls.h"
#include "store/store_state.h"

namespace Module1 {
namespace {

using Store::StoreControls;
using Picker = StoreControls::PickerWindow;

// The first row equal to text, separators skipped; -1 when none is.
int findRow(const std::vector<std::string>& rows, const std::string& text) {
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] == StoreControls::kCategorySeparatorRow) continue;
        if (fw::equalsCI(rows[row], text)) return static_cast<int>(row);
    }
    return -1;
}

}  // namespace

void rebuildCategoryPopups() {
    StoreControls& controls = Store::storeControls();

    std::vector<std::string> editorRows;
    for (const std::string& entry : Store::categoryList) {
        if (!fw::equalsCI(entry, "All")) editorRows.push_back(entry);
    }
    // This index counts rows without "All", so it does not fit the pickers: with only the reserved
    // categories listed, "Unsorted" is row 2 here and row 3 there. A stored "All" finds no row and
    // falls back to "Unsorted".
    int comboRow = findRow(editorRows, Store::lastSelectedCategory);
    if (comboRow < 0) comboRow = findRow(editorRows, "Unsorted");
    controls.setEditorCategoryComboRows(editorRows, comboRow);
    controls.setEditorCategoryPopupRows(editorRows);

    std::vector<std::string> pickerRows;
    bool separated = false;
    for (const std::string& entry : Store::categoryList) {
        pickerRows.push_back(entry);
        if (!separated && fw::equalsCI(entry, "CXDistribution")) {
            pickerRows.emplace_back(StoreControls::kCategorySeparatorRow);
            separated = true;
        }
    }
    controls.setCategoryPopupRows(Picker::Main, pickerRows);
    controls.setCategoryPopupRows(Picker::Floater, pickerRows);

    // Marks the main popup even while neither window is shown, a case in which selectCategoryRow
    // marks none.
    controls.setCategoryPopupClicked(Picker::Main);
    selectCategoryRow(Store::lastSelectedCategory);
}

void refillPickersAfterLoad() {
    StoreControls& controls = Store::storeControls();
    // Taken before the refill, so that a rebuild set off by the row change shows as a difference.
    const uint64_t rebuildsBefore = controls.serviceMenuRebuilds();
    rebuildCategoryPopups();
    // A rebuild now takes its category from the popup (categoryRowSelected
    // is set), the one the change started took the stored one.
    const bool rebuiltAlike = controls.serviceMenuRebuilds() != rebuildsBefore &&
                              controls.categoryPopupText() == Store::lastSelectedCategory;
    if (!rebuiltAlike) {
        controls.rebuildServiceMenu();
        controls.changeServiceLabels();
    }
    controls.copyPopupsToFloater();
}

void selectCategoryRow(const std::string& name) {
    StoreControls& controls = Store::storeControls();
    // The floater's popup holds the same rows, so the index fits both.
    int row = findRow(controls.mainCategoryPopupRows(), name);
    if (row < 0) row = 0;

    const bool mainShown = controls.mainWindowVisible();
    if (!mainShown && !controls.floaterWindowVisible()) {
        // During the login: both pickers, and no rebuild follows.
        controls.selectCategoryPopupRow(Picker::Main, row);
        controls.selectCategoryPopupRow(Picker::Floater, row);
    } else {
        // With both windows visible the main one wins, and the floater's selection is not touched
        // here.
        const Picker shown = mainShown ? Picker::Main : Picker::Floater;
        controls.setCategoryPopupClicked(shown);
        controls.selectCategoryPopupRow(shown, row);
    }
    Store::categoryRowSelected = true;
}

void selectCategoryByText(const std::string& text) {
    StoreControls& controls = Store::storeControls();
    int row = findRow(controls.mainServiceMenuRows(), text);
    if (row < 0) row = 0;
    controls.selectServiceMenuRow(Picker::Main, row);
    controls.selectServiceMenuRow(Picker::Floater, row);
}

bool categoryFilterLetsIn(const std::string& filter, int index) {
    // Tested before the filter, so an index outside the store is refused even under "All".
    if (index < 0 || static_cast<size_t>(index) >= Store::serviceCategories.size()) return false;
    // A text clip filed under "Work" passes for "All", "Work" and "TextClip", but not for
    // "Bookmark".
    return fw::equalsCI(filter, "All") || fw::equalsCI(filter, Store::serviceCategories[index]) ||
           (fw::equalsCI(filter, "TextClip") && isEmptyService(index)) ||
           (fw::equalsCI(filter, "Bookmark") && isBookmarkCandidate(index));
}

int findSelectedServiceIndex() {
    StoreControls& controls = Store::storeControls();
    const std::string row = controls.servicePopupText();
    if (row == " ") return -1;
    // The row carries an ampersand doubled: "R&&D" is looked up as the name "R&D".
    const std::string name = fw::replaceAllExact(row, "&&", "&");
    const std::string filter = controls.categoryPopupText();
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        const int index = static_cast<int>(i);
        // Names can repeat across categories: with "Mail" at 2 under "Work" and at 5 under "Home",
        // the filter "Home" gives 5. Within one category the lowest index wins.
        if (!fw::equalsCI(Store::serviceNames[i], name) || !isLiveService(index)) continue;
        if (categoryFilterLetsIn(filter, index)) return index;
    }
    return -1;
}

}  // namespace Module1
