// The organiser's four lists: how each is filled and reselected, the search
// field, and the deferred rebuilds after a rename or merge. Each rebuild
// makes at most one pass over the store.
#include <algorithm>
#include <optional>

#include "framework/text.h"
#include "mainwindow/held_service_menu_rebuilds.h"
#include "organiser/organiser_lists.h"
#include "organiser/organize_services_dialog.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/store_state.h"
#include "styles/picture_items.h"
#include "util/guard.h"

using fw::ui::ListBox;

namespace {

// Compares without regard to case, so an added "news" counts as present when the list already
// shows "News".
bool hasRow(const ListBox& list, const std::string& text) {
    for (int row = 0; row < list.ListCount(); ++row)
        if (fw::equalsCI(list.List(row), text)) return true;
    return false;
}

// The new row is the last one, and its index is needed for the cell settings. Editable and italic
// are only ever switched on; otherwise the cell keeps what AddRow gave it.
void addFolderRow(ListBox& list, const std::string& text, bool editable, bool italic) {
    list.AddRow(text);
    const int row = list.ListCount() - 1;
    if (editable) list.setCellType(row, 0, ListBox::CellType::Editable);
    if (italic) list.setCellItalic(row, 0, true);
    list.setRowPicture(row, PictureItems::foldericon());
}

// The names added in the organiser that the list does not show yet.
void addNewNames(ListBox& list, const std::vector<std::string>& names, bool reservedLocked) {
    // A name already listed from the store is skipped, so once a service uses an added name it
    // appears once, in plain text. Reserved names are locked only for the category list; the
    // subcategory lists pass false and keep each added row editable.
    for (const std::string& name : names) {
        if (hasRow(list, name)) continue;
        addFolderRow(list, name, !(reservedLocked && Module1::isReservedCategory(name)), true);
    }
}

// Returns a copy, so the name stays valid when the caller passes it to a rebuild that deletes the
// rows.
std::string selectedText(const ListBox& list) {
    const int row = list.ListIndex();
    return row >= 0 ? list.List(row) : std::string();
}

}  // namespace

void OrganizeServicesDialog::rebuildCategoryListbox(const std::string& selectName) {
    // Ended however the rebuild ends.
    struct PassScope {
        SubcategoryPass& pass;
        explicit PassScope(SubcategoryPass& p) : pass(p) {
            // Starts empty, so subcategories collected before this rebuild are never taken for
            // current ones.
            pass = SubcategoryPass{};
            pass.reusable = true;
        }
        // Runs after the final selection below, whose Change can therefore still use the stored
        // pass. Later rebuilds find nothing stored and read the store again.
        ~PassScope() { pass = SubcategoryPass{}; }
    } passScope(subcategoryPass_);
    isCategoryListboxChangeInProgress = true;
    CategoryListbox.DeleteAllRows();
    addFolderRow(CategoryListbox, Organiser::kAllRow, false, false);
    int select = -1;
    for (const std::string& entry : Store::categoryList) {
        // The "All" row was added above and must not appear twice.
        if (fw::equalsCI(entry, Organiser::kAllRow)) continue;
        addFolderRow(CategoryListbox, entry, !Module1::isReservedCategory(entry), false);
        // Only names from Store::categoryList are matched. If none matches, select stays -1 and
        // both selections below are skipped.
        if (fw::equalsCI(entry, selectName)) select = CategoryListbox.ListCount() - 1;
    }
    addNewNames(CategoryListbox, NewCategoryArray, true);
    // Made before the first-level rebuild, which reads its category from the selected row.
    if (select >= 0) CategoryListbox.setListIndex(select);
    rebuildMSBSubCategoryListbox("");
    rebuildLSBSubCategoryListbox();
    isCategoryListboxChangeInProgress = false;
    // Selected again with the flag clear: its Change rebuilds the lists to
    // its right for the category.
    if (select >= 0) CategoryListbox.setListIndex(select);
}

// Refills the first-level list for the selected category and, through
// rebuildLSBSubCategoryListbox, the second-level one. An empty selectName selects the top row. A
// name that matches no row makes no selection and leaves the second-level list empty.
void OrganizeServicesDialog::rebuildMSBSubCategoryListbox(const std::string& selectName) {
    isSubCategoryListboxChangeInProgress = true;
    SearchEditField.setText("");
    MSBSubCategoryListbox.DeleteAllRows();
    LSBSubCategoryListbox.DeleteAllRows();
    // Cleared together, because the dictionary's values are indexes into LSBDictArray.
    MSBSubCategoryDict.clear();
    LSBDictArray.clear();
    hasMSBSubCategoryDict = true;
    const std::string category = selectedText(CategoryListbox);
    SubcategoryPass& pass = subcategoryPass_;
    // During a category rebuild the first call collects and stores the subcategories, and the
    // reselection's call for the same category copies them. Another category does not match and is
    // collected afresh.
    if (pass.made && pass.category == category) {
        MSBSubCategoryDict = pass.firstLevels;
        LSBDictArray = pass.secondLevels;
    } else {
        Organiser::collectSubcategories(category, MSBSubCategoryDict, LSBDictArray);
        if (pass.reusable) {
            // Stored as copies before rebuildLSBSubCategoryListbox runs, since that may add
            // entries to the members.
            pass.made = true;
            pass.category = category;
            pass.firstLevels = MSBSubCategoryDict;
            pass.secondLevels = LSBDictArray;
        }
    }

    std::vector<std::string> names = Organiser::sortedNames(MSBSubCategoryDict.keys());
    // The fixed rows go in after sorting, so they hold rows 0 and 1 and real subcategories start
    // at row 2. The drop code relies on these positions.
    names.insert(names.begin(), {Organiser::kAllSubcategoriesRow, Organiser::kNoSubcategoryRow});
    int select = -1;
    for (size_t position = 0; position < names.size(); ++position) {
        addFolderRow(MSBSubCategoryListbox, names[position], position > 0, false);
        if (!selectName.empty() && fw::equalsCI(names[position], selectName))
            select = static_cast<int>(position);
    }
    addNewNames(MSBSubCategoryListbox, NewMSBSubCategoryArray, false);
    if (selectName.empty()) select = 0;
    if (select >= 0 && select < MSBSubCategoryListbox.ListCount()) {
        MSBSubCategoryListbox.setListIndex(select);
        // Follows the selection, because it reads the selected first-level row.
        rebuildLSBSubCategoryListbox();
    }
    isSubCategoryListboxChangeInProgress = false;
}

// Works from the dictionaries of the last first-level rebuild and does not read the store.
void OrganizeServicesDialog::rebuildLSBSubCategoryListbox() {
    LSBSubCategoryListbox.DeleteAllRows();
    const int firstLevelRow = MSBSubCategoryListbox.ListIndex();
    // With no first-level row selected, or before any first-level rebuild, the list stays empty.
    if (firstLevelRow < 0 || !hasMSBSubCategoryDict) return;
    const std::string first = MSBSubCategoryListbox.List(firstLevelRow);
    // A row without an entry, such as a subcategory just added, gets an empty one. With three
    // dictionaries in the array the new one lands at index 3, and 3 is stored under the row's
    // name, so the lookup below always finds a value.
    if (!MSBSubCategoryDict.hasKey(first)) {
        LSBDictArray.emplace_back();
        MSBSubCategoryDict.set(first, static_cast<int>(LSBDictArray.size() - 1));
    }
    const auto at = static_cast<size_t>(MSBSubCategoryDict.value(first));
    std::vector<std::string> names = Organiser::sortedNames(LSBDictArray[at].keys());
    names.insert(names.begin(), Organiser::kNoSubcategoryRow);
    for (size_t position = 0; position < names.size(); ++position)
        addFolderRow(LSBSubCategoryListbox, names[position], position > 0, false);
    // Second-level names added here are not listed under "All Subcategories", which is row 0.
    if (firstLevelRow > 0) addNewNames(LSBSubCategoryListbox, NewLSBSubCategoryArray, false);
}

// Rows are recorded beside their texts, so a fixed row can be told from a subcategory of the same
// name. A list without a selection gives -1 and an empty text.
Organiser::ServiceListFilter OrganizeServicesDialog::serviceListFilter() const {
    Organiser::ServiceListFilter filter;
    filter.allCategories = CategoryListbox.ListIndex() == 0;
    filter.category = selectedText(CategoryListbox);
    filter.firstLevelRow = MSBSubCategoryListbox.ListIndex();
    filter.firstLevel = selectedText(MSBSubCategoryListbox);
    filter.secondLevelRow = LSBSubCategoryListbox.ListIndex();
    filter.secondLevel = selectedText(LSBSubCategoryListbox);
    filter.searchText = SearchEditField.Text();
    return filter;
}

// Lists the services for the current selections and then either keeps the rows or replaces them.
// With keepPosition no row ends up selected and the scroll position is held; without it the first
// row is selected.
void OrganizeServicesDialog::rebuildServiceMenu(bool keepPosition) {
    Guarded("OrganizeServices.rebuildServiceMenu", [&] {
        const int scroll = ServicesListbox.ScrollPosition();
        const Organiser::ServiceListFilter filter = serviceListFilter();
        Organiser::ServiceListing listing = Organiser::listServices(filter);
        // Moved out and emptied before the rows change, so a failure partway cannot leave shown_
        // describing rows that are no longer there.
        const Organiser::ServiceListing shown = std::move(shown_);
        shown_ = {};
        // Fetched once and shared by the rows, as there may be thousands.
        const fw::Picture bookmark = PictureItems::iconbookmark();
        const fw::Picture textclip = PictureItems::icontextclip();
        const fw::Picture other = PictureItems::iconother();
        const auto pictureOf = [&](Organiser::ServiceKind kind) -> const fw::Picture& {
            return kind == Organiser::ServiceKind::Bookmark   ? bookmark
                   : kind == Organiser::ServiceKind::Textclip ? textclip
                                                              : other;
        };
        // An index alone does not prove an equal row, since a service may have been renamed; the
        // names generation covers that. The row count is checked against the control itself. Kind
        // is left out of the comparison because a changed picture can be set on a kept row.
        const bool sameRows = listing.namesGeneration == shown.namesGeneration &&
                              ServicesListbox.ListCount() ==
                                  static_cast<int>(listing.services.size()) &&
                              std::equal(listing.services.begin(), listing.services.end(),
                                         shown.services.begin(), shown.services.end(),
                                         [](const auto& a, const auto& b) {
                                             return a.index == b.index;
                                         });
        if (sameRows) {
            // The rows would be replaced by equal ones: they stay, as the
            // replacement would leave them, with none selected.
            ServicesListbox.clearSelectionWithoutChange();
            // Both listings have the same length and order here, so one row number serves for
            // both.
            for (size_t row = 0; row < listing.services.size(); ++row)
                if (listing.services[row].kind != shown.services[row].kind)
                    ServicesListbox.setRowPicture(static_cast<int>(row),
                                                  pictureOf(listing.services[row].kind));
        } else {
            std::vector<ListBox::Row> rows;
            rows.reserve(listing.services.size());
            for (const Organiser::ListedService& service : listing.services)
                rows.push_back({Store::serviceNames[static_cast<size_t>(service.index)],
                                pictureOf(service.kind), false});
            // Replacing the rows leaves none selected, with no Change of its own.
            ServicesListbox.setRows(std::move(rows));
        }
        // The listing is given up here, so the count below is taken from the control.
        shown_ = std::move(listing);
        ServiceCountText.setText(Organiser::serviceCountText(ServicesListbox.ListCount()));
        // The old scroll position is limited to the last row: 40 with 12 rows left becomes 11, and
        // an empty list gives 0.
        if (keepPosition) {
            // Kept rows keep their place.
            if (!sameRows)
                ServicesListbox.setScrollPosition(
                    std::min(scroll, std::max(0, ServicesListbox.ListCount() - 1)));
            // No row selected: the details follow.
            ServicesListbox_Change();
        } else if (ServicesListbox.ListCount() > 0) {
            ServicesListbox.setListIndex(0);
        } else {
            // An empty list has no row to select, so the details are refreshed directly.
            ServicesListbox_Change();
        }
        // Recorded last, so that only a completed rebuild counts. RebuildTimer_Action relies on
        // this to decide whether its own rebuild can be left out.
        listedFilter_ = filter;
        listedFromTop_ = !keepPosition;
        ++serviceListRebuilds_;
    });
}

// While isCategoryListboxChange is set, a change of the text, such as the clearing in a
// first-level rebuild, starts no rebuild of the services.
void OrganizeServicesDialog::SearchEditField_TextChange() {
    if (!isCategoryListboxChange) rebuildServiceMenu(false);
}

void OrganizeServicesDialog::RebuildTimer_Action() {
    // Sorted first, because the category list shows Store::categoryList in its stored order.
    Module1::sortCategories();
    {
        // The main window takes no input while the organiser is shown: its
        // service list is rebuilt once, at Done.
        std::optional<MainWindowState::HeldServiceMenuRebuilds> held;
        // The optional creates the hold only while the window is visible, and the enclosing block
        // ends it before the organiser's own lists are rebuilt.
        if (Visible()) held.emplace();
        Module1::rebuildCategoryPopups();
    }
    // If the count goes from 7 to 8 across the next call, the reselection rebuilt the services; if
    // it is still 7, the rebuild must be done here.
    const uint64_t rebuildsBefore = serviceListRebuilds_;
    rebuildCategoryListbox(selectedText(CategoryListbox));
    // The category's reselection rebuilt the services list from the top for
    // these same selections, and the store has not changed since: a second
    // rebuild would list the same rows and select the same first one.
    const bool listedAlike = serviceListRebuilds_ != rebuildsBefore && listedFromTop_ &&
                             listedFilter_ == serviceListFilter();
    if (!listedAlike) rebuildServiceMenu(false);
    saveOutPreferences();
}

void OrganizeServicesDialog::RebuildMSBSubcategoryTimer_Action() {
    // The empty name moves the selection to the top row, and the search text is cleared as well.
    rebuildMSBSubCategoryListbox("");
    // The rebuild selects "All Subcategories" without a Change: the services
    // list and the detail line follow that selection here, not the renamed
    // row's.
    rebuildServiceMenu(false);
    saveOutPreferences();
}

// Refills the second-level list from the dictionaries already held, then saves. The first-level
// selection and the services list are not touched here.
void OrganizeServicesDialog::RebuildLSBSubcategoryTimer_Action() {
    rebuildLSBSubCategoryListbox();
    saveOutPreferences();
}
