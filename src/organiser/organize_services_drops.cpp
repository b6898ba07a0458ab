// Moving services by drag and drop: the selected services dragged out of
// the services list as TAB-led names, the row under a drag highlighted, and
// a drop that files the named services under the row's category or
// subcategory, writes the data file and flashes the row's folder.
#include "framework/text.h"
#include "organiser/organiser_changes.h"
#include "organiser/organize_services_dialog.h"
#include "store/category_list.h"
#include "store/store_state.h"
#include "styles/picture_items.h"

using fw::ui::ListBox;

namespace {

// Empty when no row is selected, so callers must read an empty result as no selection.
std::string selectedText(const ListBox& list) {
    const int row = list.ListIndex();
    return row >= 0 ? list.List(row) : std::string();
}

// The index is the Target value cast to int, so the words must stay in the enum's order.
// FolderFlashTimer_Action compares against the same three words to find the list again.
const char* flashWord(int target) {
    static const char* const words[] = {"Category", "MSBSubCategory", "LSBSubCategory"};
    return words[target];
}

}  // namespace

ListBox& OrganizeServicesDialog::listOf(Target target) {
    switch (target) {
        case Target::MSBSubCategory:
            return MSBSubCategoryListbox;
        case Target::LSBSubCategory:
            return LSBSubCategoryListbox;
        default:
            return CategoryListbox;
    }
}

// The payload is built from the selection, not from the row the drag began on. With "Mail" and
// "News" selected the text is "\tMail\tNews"; with none selected it is empty.
bool OrganizeServicesDialog::ServicesListbox_DragRow(fw::ui::DragItem& drag, int /*row*/) {
    std::string text;
    for (int row = 0; row < ServicesListbox.ListCount(); ++row)
        if (ServicesListbox.Selected(row)) text += "\t" + ServicesListbox.List(row);
    drag.setText(text);
    return true;
}

// Called repeatedly as the pointer moves. LastCategoryDropRow is shared by the three target lists,
// so its value means something only for the list the drag is currently over.
bool OrganizeServicesDialog::dragOver(Target target, int x, int y) {
    ListBox& list = listOf(target);
    const int m = firstDropRow(target);
    // In a list of five rows the category and first-level lists take rows 1 to 4, the second-level
    // list rows 0 to 4. A position outside the rows fails the same test.
    const auto takes = [&](int row) { return row >= m && row <= list.ListCount() - 1; };
    const int row = list.RowFromXY(x, y);
    // Moving from row 2 to row 3 makes row 2 plain before row 3 is highlighted; staying on row 3
    // skips this reset.
    if (takes(LastCategoryDropRow) && LastCategoryDropRow != row)
        list.setRowPicture(LastCategoryDropRow, PictureItems::foldericon());
    LastCategoryDropRow = row;
    if (takes(row)) list.setRowPicture(row, PictureItems::foldericonhighlight());
    return false;
}

// The folder picture is put back and the remembered row set to -1, so that the next list dragged
// over does not restore a row number belonging to this one.
void OrganizeServicesDialog::dragExit(Target target) {
    ListBox& list = listOf(target);
    if (LastCategoryDropRow < 0 || LastCategoryDropRow > list.ListCount() - 1) return;
    list.setRowPicture(LastCategoryDropRow, PictureItems::foldericon());
    LastCategoryDropRow = -1;
}

// The order matters: the store is changed, then saved, and only then are the lists rebuilt from
// it. The drop row is found first because a rebuild may alter what lies under the pointer.
void OrganizeServicesDialog::dropObject(Target target, const fw::ui::DragItem& obj) {
    ListBox& list = listOf(target);
    const int row = list.RowFromXY(obj.MouseX(), obj.MouseY());
    if (row < firstDropRow(target) || row > list.ListCount() - 1) return;

    // The target, read once before any service changes.
    Organiser::DropValues values;
    if (target == Target::Category) {
        values.category = list.List(row);
        // A category added in the organiser can have a row without being in Store::categoryList;
        // the first drop on it enters it there.
        if (!Organiser::categoryListed(values.category)) {
            Store::categoryList.push_back(values.category);
            Module1::sortCategories();
        }
    } else {
        values.target = Organiser::DropValues::Target::Subcategory;
        if (target == Target::MSBSubCategory) {
            // Row 1 is the fixed row for no subcategory, stored as an empty string. Row 0 was
            // turned away above.
            values.subcategory = row == 1 ? "" : list.List(row);
        } else {
            const std::string second = row == 0 ? "" : list.List(row);
            const std::string first =
                MSBSubCategoryListbox.ListIndex() >= 2 ? selectedText(MSBSubCategoryListbox) : "";
            // "News" with "Local" gives "News/Local", and "News" with the fixed second-level row
            // gives "News".
            values.subcategory = !first.empty() && !second.empty() ? first + "/" + second : first;
        }
    }
    Organiser::applyDrop(obj.Text(), values);
    saveOutPreferences();

    if (target == Target::Category) {
        rebuildServiceMenu(true);
    } else if (target == Target::MSBSubCategory) {
        // The selected name is copied out before the rebuild deletes the rows, and is then used to
        // select the same subcategory again.
        rebuildMSBSubCategoryListbox(selectedText(MSBSubCategoryListbox));
        rebuildServiceMenu(true);
    } else {
        // Read before the first-level rebuild, which empties the second-level list.
        const std::string remembered = selectedText(LSBSubCategoryListbox);
        rebuildMSBSubCategoryListbox(selectedText(MSBSubCategoryListbox));
        int again = -1;
        for (int r = 0; r < LSBSubCategoryListbox.ListCount() && again < 0; ++r)
            if (fw::equalsCI(LSBSubCategoryListbox.List(r), remembered)) again = r;
        if (again >= 0) {
            // Its Change rebuilds the services list.
            LSBSubCategoryListbox.setListIndex(again);
        } else {
            rebuildServiceMenu(true);
        }
    }

    // The flash: plain now, highlighted one period later, plain again after
    // a second.
    if (row < list.ListCount()) list.setRowPicture(row, PictureItems::foldericon());
    // Row and list name are set before the timer starts, since its action reads both. There is one
    // pair, so a later drop takes over a flash still running.
    FlashDropRow = row;
    FlashDropListbox = flashWord(static_cast<int>(target));
    FolderFlashTimer.setMode(fw::Timer::Mode::Single);
}

// The row's present picture tells which step is due: a plain one is highlighted and the timer
// started again, a highlighted one is made plain and the flash ends.
void OrganizeServicesDialog::FolderFlashTimer_Action() {
    ListBox* list = nullptr;
    if (FlashDropListbox == "Category") list = &CategoryListbox;
    if (FlashDropListbox == "MSBSubCategory") list = &MSBSubCategoryListbox;
    if (FlashDropListbox == "LSBSubCategory") list = &LSBSubCategoryListbox;
    // The list may have been rebuilt with fewer rows since the drop.
    if (list == nullptr || FlashDropRow < 0 || FlashDropRow > list->ListCount() - 1) return;
    const fw::Picture plain = PictureItems::foldericon();
    // This compares the underlying picture objects, not their pixels.
    if (list->RowPicture(FlashDropRow).impl() == plain.impl()) {
        list->setRowPicture(FlashDropRow, PictureItems::foldericonhighlight());
        FolderFlashTimer.setMode(fw::Timer::Mode::Single);
    } else {
        list->setRowPicture(FlashDropRow, plain);
    }
}

bool OrganizeServicesDialog::CategoryListbox_DragOver(int x, int y, const fw::ui::DragItem&, int) {
    return dragOver(Target::Category, x, y);
}
bool OrganizeServicesDialog::MSBSubCategoryListbox_DragOver(int x, int y, const fw::ui::DragItem&,
                                                            int) {
    return dragOver(Target::MSBSubCategory, x, y);
}
bool OrganizeServicesDialog::LSBSubCategoryListbox_DragOver(int x, int y, const fw::ui::DragItem&,
                                                            int) {
    return dragOver(Target::LSBSubCategory, x, y);
}
void OrganizeServicesDialog::CategoryListbox_DragExit(const fw::ui::DragItem&, int) {
    dragExit(Target::Category);
}
void OrganizeServicesDialog::MSBSubCategoryListbox_DragExit(const fw::ui::DragItem&, int) {
    dragExit(Target::MSBSubCategory);
}
void OrganizeServicesDialog::LSBSubCategoryListbox_DragExit(const fw::ui::DragItem&, int) {
    dragExit(Target::LSBSubCategory);
}
// The drop events bring no coordinates of their own; dropObject takes them from the drag item.
void OrganizeServicesDialog::CategoryListbox_DropObject(const fw::ui::DragItem& obj, int) {
    dropObject(Target::Category, obj);
}
void OrganizeServicesDialog::MSBSubCategoryListbox_DropObject(const fw::ui::DragItem& obj, int) {
    dropObject(Target::MSBSubCategory, obj);
}
void OrganizeServicesDialog::LSBSubCategoryListbox_DropObject(const fw::ui::DragItem& obj, int) {
    dropObject(Target::LSBSubCategory, obj);
}
