// The organiser's design, its opening and closing, and its one save.
#include "organiser/organize_services_dialog.h"

#include <QPalette>
#include <QScrollBar>
#include <QTreeView>

#include "editing/service_changes.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "mainwindow/held_service_menu_rebuilds.h"
#include "mainwindow/main_window.h"
#include "store/category_popups.h"

namespace {

void designList(fw::ui::ListBox& list, int left) {
    // The left edge picks the width: the list at 596 is 381 wide and ends at 977, while the others
    // are 180 wide. Moving the services list means changing the 596 here as well.
    list.setBounds(left, 49, left == 596 ? 381 : 180, 260);
    list.setDefaultRowHeight(19);
    list.view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void designLabel(fw::ui::Label& label, int left, int top, int width, int height) {
    label.setBounds(left, top, width, height);
}

}  // namespace

OrganizeServicesDialog::OrganizeServicesDialog() : Window("OrganizeServicesDialog") {
    setTitle("Organize Services");
    setFixedDesignSize(997, 507);
    setKeptOnClose(true);
    // A titled window without close, minimise or zoom buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    designList(MSBSubCategoryListbox, 212);
    designList(LSBSubCategoryListbox, 404);
    designList(ServicesListbox, 596);
    designList(CategoryListbox, 20);
    // Several names can be dragged at once, but the detail lines and the delete button work only
    // with exactly one selected row.
    ServicesListbox.setSelectionType(fw::ui::ListBox::SelectionType::Multiple);
    ServicesListbox.setEnableDrag(true);
    // ServicesListbox is left out, so this loop turns on no click-to-rename for service names.
    for (fw::ui::ListBox* list :
         {&CategoryListbox, &MSBSubCategoryListbox, &LSBSubCategoryListbox}) {
        // Renamed by a click on the selected row ("click twice").
        list->setEditOnSelectedRowClick(true);
    }
    DoneButton.setBounds(897, 462, 80, 25);
    DoneButton.setDefault(true);
    SearchEditField.setBounds(897, 21, 80, 22);
    SearchEditField.setLimitText(14);
    designLabel(StaticText1, 20, 23, 100, 20);
    designLabel(StaticText2, 596, 23, 100, 20);
    AddMSBSubcategoryButton.setBounds(212, 314, 22, 22);
    AddLSBSubcategoryButton.setBounds(404, 314, 22, 22);
    AddCategoryButton.setBounds(20, 314, 22, 22);
    designLabel(HelpText, 20, 435, 382, 52);
    HelpText.setMultiline(true);
    HelpText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    designLabel(ServiceCountText, 663, 316, 314, 20);
    designLabel(CategoryText, 663, 347, 314, 20);
    designLabel(CategoryTitleText, 596, 347, 66, 20);
    designLabel(LinkTitleText, 596, 368, 66, 20);
    designLabel(LinkText, 663, 368, 314, 20);
    {
        // The palette and the font are changed as copies, so each has to be set back on the label
        // to show. They only give the look of a link; LinkText_MouseDown does the work.
        QPalette palette = LinkText.label()->palette();
        palette.setColor(QPalette::WindowText, QColor(0x00, 0x53, 0xFF));
        LinkText.label()->setPalette(palette);
        QFont font = LinkText.label()->font();
        font.setUnderline(true);
        LinkText.label()->setFont(font);
    }
    DeleteBookmarkButton.setBounds(596, 314, 22, 22);
    designLabel(LastUseText, 663, 389, 209, 20);
    designLabel(LastUseTitleText, 596, 389, 66, 20);
    // Without a focus policy these buttons leave the keyboard focus where it was when they are
    // clicked.
    for (fw::ui::BevelButton* button : {&AddMSBSubcategoryButton, &AddLSBSubcategoryButton,
                                        &AddCategoryButton, &DeleteBookmarkButton})
        button->button()->setFocusPolicy(Qt::NoFocus);
    // The four lists first in the focus order, left to right.
    QWidget::setTabOrder(CategoryListbox.widget(), MSBSubCategoryListbox.widget());
    // Each pair starts with the widget that ended the pair before. Qt builds the chain call by
    // call, so the calls must stay in this order.
    QWidget::setTabOrder(MSBSubCategoryListbox.widget(), LSBSubCategoryListbox.widget());
    QWidget::setTabOrder(LSBSubCategoryListbox.widget(), ServicesListbox.widget());
    QWidget::setTabOrder(ServicesListbox.widget(), SearchEditField.widget());
    QWidget::setTabOrder(SearchEditField.widget(), DoneButton.widget());

    // Comes last, so that the setup above is complete before any handler is bound.
    bindHandlers();
}

// Ties each control's event to the method that carries both names, as DoneButton and Action go
// with DoneButton_Action. A new handler of a control needs its own line here; the window's Event_
// methods have none.
void OrganizeServicesDialog::bindHandlers() {
    CX_HANDLE(MSBSubCategoryListbox, Change);
    CX_HANDLE(MSBSubCategoryListbox, DropObject);
    CX_HANDLE(MSBSubCategoryListbox, DragExit);
    CX_HANDLE(MSBSubCategoryListbox, DragOver);
    CX_HANDLE(MSBSubCategoryListbox, CellGotFocus);
    CX_HANDLE(MSBSubCategoryListbox, CellLostFocus);
    CX_HANDLE(MSBSubCategoryListbox, MouseEnter);
    CX_HANDLE(MSBSubCategoryListbox, MouseExit);
    CX_HANDLE(LSBSubCategoryListbox, Change);
    CX_HANDLE(LSBSubCategoryListbox, DropObject);
    CX_HANDLE(LSBSubCategoryListbox, DragExit);
    CX_HANDLE(LSBSubCategoryListbox, DragOver);
    CX_HANDLE(LSBSubCategoryListbox, CellLostFocus);
    CX_HANDLE(LSBSubCategoryListbox, CellGotFocus);
    CX_HANDLE(LSBSubCategoryListbox, MouseEnter);
    CX_HANDLE(LSBSubCategoryListbox, MouseExit);
    CX_HANDLE(ServicesListbox, DragRow);
    CX_HANDLE(ServicesListbox, MouseEnter);
    CX_HANDLE(ServicesListbox, MouseExit);
    CX_HANDLE(ServicesListbox, Change);
    CX_HANDLE(ServicesListbox, KeyDown);
    CX_HANDLE(CategoryListbox, Change);
    CX_HANDLE(CategoryListbox, DropObject);
    CX_HANDLE(CategoryListbox, DragExit);
    CX_HANDLE(CategoryListbox, DragOver);
    CX_HANDLE(CategoryListbox, CellGotFocus);
    CX_HANDLE(CategoryListbox, CellLostFocus);
    CX_HANDLE(CategoryListbox, MouseEnter);
    CX_HANDLE(CategoryListbox, MouseExit);
    CX_HANDLE(DoneButton, Action);
    CX_HANDLE(SearchEditField, TextChange);
    CX_HANDLE(SearchEditField, MouseEnter);
    CX_HANDLE(SearchEditField, MouseExit);
    CX_HANDLE_TIMER(FolderFlashTimer);
    CX_HANDLE(AddMSBSubcategoryButton, Action);
    CX_HANDLE(AddMSBSubcategoryButton, MouseEnter);
    CX_HANDLE(AddMSBSubcategoryButton, MouseExit);
    CX_HANDLE(AddLSBSubcategoryButton, Action);
    CX_HANDLE(AddLSBSubcategoryButton, MouseExit);
    CX_HANDLE(AddLSBSubcategoryButton, MouseEnter);
    CX_HANDLE(AddCategoryButton, Action);
    CX_HANDLE(AddCategoryButton, MouseEnter);
    CX_HANDLE(AddCategoryButton, MouseExit);
    CX_HANDLE_TIMER(RebuildTimer);
    CX_HANDLE_TIMER(RebuildLSBSubcategoryTimer);
    CX_HANDLE_TIMER(RebuildMSBSubcategoryTimer);
    CX_HANDLE(LinkText, MouseEnter);
    CX_HANDLE(LinkText, MouseExit);
    CX_HANDLE(LinkText, MouseDown);
    CX_HANDLE(DeleteBookmarkButton, MouseExit);
    CX_HANDLE(DeleteBookmarkButton, MouseEnter);
    CX_HANDLE(DeleteBookmarkButton, Action);
    CX_HANDLE(LastUseText, MouseEnter);
    CX_HANDLE(LastUseText, MouseExit);
    CX_HANDLE(LastUseText, MouseDown);
}

void OrganizeServicesDialog::Event_Open() {
    // The three category lists take the service names dragged onto them.
    CategoryListbox.AcceptTextDrop();
    MSBSubCategoryListbox.AcceptTextDrop();
    LSBSubCategoryListbox.AcceptTextDrop();
}

// Each opening goes through the same kept instance, so the category list is filled again before
// the window is shown and follows what has changed in the store since the last time.
void OrganizeServicesDialog::openOrganiser() {
    Login::isLoginPending = true;
    // Set before the instance is asked for and filled, so it already holds during that work.
    // finishOrganising clears it, whether its refresh succeeds or fails.
    Login::DialogOpen = true;
    OrganizeServicesDialog& organiser = OrganizeServicesDialog_ImplicitInstance();
    organiser.rebuildCategoryListbox("Bookmark");
    organiser.CategoryListbox.SetFocus();
    organiser.ShowModal();
}

// Shared by both ways out, the Done button and the window manager's close. It brings the main
// window up to date with the edited categories: first the popups, then the service menu that
// depends on what they select.
void OrganizeServicesDialog::finishOrganising() {
    // The flags are cleared even when a refresh fails, so that the program
    // can lock and run its jobs again.
    try {
        // Fetched inside the try, so that a failure to create the main window also reaches the
        // cleanup below.
        MainWindow& main = MainWindow_ImplicitInstance();
        {
            // The popups' reselection would list the services a first
            // time; the rebuild below is the one.
            const MainWindowState::HeldServiceMenuRebuilds held;
            Module1::rebuildCategoryPopups();
        }
        // Must stay outside the block above, whose end releases the hold; inside it, this rebuild
        // would be held back too.
        main.rebuildServiceMenu();
    } catch (...) {
        // The same two steps as after the try, which the rethrow never reaches. A step added to
        // one place is needed in the other.
        Login::DialogOpen = false;
        Module1::resetAutoLockDeadline();
        // The rethrow skips the Hide() in DoneButton_Action, so without this one the window would
        // stay up although DialogOpen is already false.
        Hide();
        throw;
    }
    // Cleared only after both rebuilds, so the dialog still counts as open while they run.
    Login::DialogOpen = false;
    Module1::resetAutoLockDeadline();
}

void OrganizeServicesDialog::DoneButton_Action() {
    // The refresh runs while the window is still showing. If it throws, the window has been hidden
    // there already.
    finishOrganising();
    Hide();
}

bool OrganizeServicesDialog::Event_CancelClose(bool appQuitting) {
    // The window manager's close is Done; the close then only hides the
    // kept window.
    if (!appQuitting && Visible()) finishOrganising();
    // False means the close is not cancelled.
    return false;
}

// Writes the data file at once. doServiceDelete calls it last, after the tombstone is set and the
// list rebuilt; finishOrganising makes no call to it.
void OrganizeServicesDialog::saveOutPreferences() {
    Editing::writeDataFile();
}
