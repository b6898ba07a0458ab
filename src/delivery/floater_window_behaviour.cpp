// The floater's picker, its switch back to the main window, its lock button,
// the move rule and its window events. The floater keeps no picker state of
// its own: each choice goes to the main window, which copies its picker back.
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <functional>

#include "util/logs.h"
#include "util/shell_services.h"
#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "delivery/paste_sequence.h"
#include "editing/editing_state.h"
#include "framework/clipboard.h"
#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/key_state.h"
#include "framework/picture.h"
#include "framework/ui/window_opacity.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "mainwindow/maker_addresses.h"
#include "mainwindow/service_menu_model.h"
#include "store/main_window_in_use.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"
#include "util/open_address.h"
#include "delivery/paste_cancel.h"
#include "util/process_utils.h"

namespace {

constexpr int kOpenHeight = 60;
constexpr int kPopupOffset = 8;
constexpr int kDoubleClickTicks = 20;
constexpr int kRecoveryWindowOffset = 40;

// Hands presses on a popup or the search field to the floater's MouseDown
// handlers before the widget opens its list or takes the focus.
class PressFilter final : public QObject {
public:
    PressFilter(QObject* parent, std::function<bool()> onPress)
        : QObject(parent), onPress_(std::move(onPress)) {}

protected:
    // Only a mouse press is handed on. The handler's answer becomes the filter's, and true would
    // keep the press from the widget; the three handlers bound below answer false, so the list
    // still opens and the field still takes the focus.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) return onPress_();
        return false;
    }

private:
    std::function<bool()> onPress_;
};

// Tests one zone made of a small canvas and the arrow below it. The canvas gives the left, right
// and top edges, the arrow the bottom one, and the edges count as inside. The sub-category pair, a
// canvas at 124, 7 of 9 by 9 and an arrow at 124, 17 of 10 by 10, covers x 124 to 133 and y 7 to
// 27.
bool within(const fw::ui::Control& canvas, const fw::ui::Control& arrow, int x, int y) {
    return x >= canvas.Left() && x <= canvas.Left() + canvas.Width() && y >= canvas.Top() &&
           y <= arrow.Top() + arrow.Height();
}

}  // namespace

// Called at the end of the constructor. The two popups and the search field get their mouse-down
// through event filters at the end of this method, not through CX_HANDLE like the buttons.
void FloaterWindow::bindHandlers() {
    // The service list holds the main window's rows, "&" doubled, which its
    // model shows as the names.
    MainWindowLook::useServiceMenuModel(ServiceMenu);
    CX_HANDLE(ServiceMenu, Change);
    CX_HANDLE(CategoryPopupMenu, Change);
    CX_HANDLE(SearchEditField, TextChange);
    CX_HANDLE(ExpandButton, MouseDown);
    CX_HANDLE(ExpandButton, MouseUp);
    CX_HANDLE(ExpandButton, Action);
    CX_HANDLE(LockButton, MouseDown);
    CX_HANDLE(LockButton, MouseUp);
    CX_HANDLE(LockButton, Action);
    CX_HANDLE(UsernameClipBButton, MouseDown);
    CX_HANDLE(UsernameClipBButton, MouseUp);
    CX_HANDLE(UsernameClipBButton, Action);
    CX_HANDLE(UsernameClipBButton, MouseEnter);
    CX_HANDLE(PasswordClipBButton, MouseDown);
    CX_HANDLE(PasswordClipBButton, MouseUp);
    CX_HANDLE(PasswordClipBButton, Action);
    CX_HANDLE(PasswordClipBButton, MouseEnter);
    CX_HANDLE(TextclipButton, MouseDown);
    CX_HANDLE(TextclipButton, MouseUp);
    CX_HANDLE(TextclipButton, Action);
    CX_HANDLE(TextclipButton, MouseEnter);
    CX_HANDLE(WebButton, MouseDown);
    CX_HANDLE(WebButton, MouseUp);
    CX_HANDLE(WebButton, Action);
    CX_HANDLE(SubCategoryPopupArrow, MouseEnter);
    CX_HANDLE(SubCategoryPopupCanvas, MouseEnter);
    CX_HANDLE(ServiceTypePopupArrow, MouseEnter);
    CX_HANDLE(ServiceTypePopupCanvas, MouseEnter);
    CX_HANDLE(DropCanvas, DropObject);
    CX_HANDLE(DropCanvas, MouseDown);
    CX_HANDLE(Canvas1, MouseDown);
    CX_HANDLE(Canvas1, MouseEnter);
    CX_HANDLE(Canvas1, MouseExit);
    CX_HANDLE_TIMER(WindowMoveTimer);
    CX_HANDLE_TIMER(SubCatSelectTimer);
    CX_MENU_HANDLER(HelpUserManual);
    CX_MENU_HANDLER(FileQuit);

    // Each filter is made as a child of the widget it watches, so Qt deletes it together with that
    // widget and no one else has to keep or free it.
    ServiceMenu.combo()->installEventFilter(
        new PressFilter(ServiceMenu.combo(), [this] { return ServiceMenu_MouseDown(); }));
    CategoryPopupMenu.combo()->installEventFilter(new PressFilter(
        CategoryPopupMenu.combo(), [this] { return CategoryPopupMenu_MouseDown(); }));
    SearchEditField.lineEdit()->installEventFilter(new PressFilter(
        SearchEditField.lineEdit(), [this] { return SearchEditField_MouseDown(); }));
}

// --- The picker ---

bool FloaterWindow::ServiceMenu_MouseDown() {
    isClickOnServiceMenu = true;
    return false;
}

void FloaterWindow::ServiceMenu_Change() {
    // A change without a press before it ends here, so filling the list or selecting a row from
    // code is not sent back to the main window as a choice.
    if (!isClickOnServiceMenu) return;
    // Taken down before the next check: one press pays for one change, even when that change falls
    // into a rebuild or a copy and is dropped.
    isClickOnServiceMenu = false;
    if (MainWindowState::isRebuildingServiceMenu || isMainToFloaterCopyInProgress) return;
    // A paste still waiting was armed before this choice, so it is stopped before the main
    // window's selection moves to another service.
    Module1::cancelPendingPaste();
    if (App::isStoreLoaded) {
        MainWindow& main = MainWindow_ImplicitInstance();
        // The bare row number is handed over, which is right only while both lists hold the same
        // rows in the same order, as copyServiceListFromMain leaves them.
        if (Visible()) main.ServiceMenu.setListIndex(ServiceMenu.ListIndex());
        main.changeServiceLabels();
        CommonModule::saveWindowStates();
    }
    // Also reached when no store is loaded: the choice then changes nothing but still counts as
    // activity for the auto lock.
    Module1::resetAutoLockDeadline();
}

bool FloaterWindow::CategoryPopupMenu_MouseDown() {
    isClickOnCategoryPopupMenu = true;
    return false;
}

void FloaterWindow::CategoryPopupMenu_Change() {
    if (!isClickOnCategoryPopupMenu) return;
    isClickOnCategoryPopupMenu = false;
    if (Visible()) {
        MainWindow& main = MainWindow_ImplicitInstance();
        // Without Ctrl a new category starts with no sub-category and no service type filter, and
        // the two icons are set to match. With Ctrl both filters stay. They are cleared before the
        // index moves, so that whatever reacts to the move finds them empty.
        if (!fw::controlKey()) {
            SubCategoryPopupCanvas.setBackdrop(PictureItems::statesubcatnone());
            ServiceTypePopupCanvas.setBackdrop(PictureItems::stateall());
            main.BookmarkSubcategory.clear();
            MainWindowState::serviceTypeFilter.clear();
        }
        // Raised before the index moves, so that the change in the main window can pass for one
        // that follows a press on its own popup.
        main.isClickOnCategoryPopupMenu = true;
        main.CategoryPopupMenu.setListIndex(CategoryPopupMenu.ListIndex());
        main.copyPopupsToFloater();
    }
    Module1::resetAutoLockDeadline();
}

void FloaterWindow::SearchEditField_TextChange() {
    // Text set while the floater is hidden must not overwrite the main window's search, so it goes
    // no further than this field.
    if (Visible()) {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.SearchEditField.setText(SearchEditField.Text());
        // The selection follows the text because its positions refer to the new text; set the
        // other way round, they could point past the end of the old one.
        main.SearchEditField.setSelection(SearchEditField.SelStart(), SearchEditField.SelLength());
        main.copyPopupsToFloater();
    }
    Module1::resetAutoLockDeadline();
}

bool FloaterWindow::SearchEditField_MouseDown() {
    const int64_t now = fw::ticks();
    if (now < MainWindowState::lastSearchClickTicks + kDoubleClickTicks)
        SearchEditField.setText("");
    MainWindowState::lastSearchClickTicks = now;
    return false;
}

// Finds the icon under the pointer by position. With the bounds the constructor sets, the three
// zones span x 124 to 133, 136 to 145 and 379 to 388, so at most one test passes for a press. The
// press is reported as taken even when it hits none of them.
bool FloaterWindow::Event_MouseDown(int x, int y) {
    MainWindow& main = MainWindow_ImplicitInstance();
    // The window's position turns the window coordinate into a screen coordinate, and the popup
    // opens 8 up and to the left of the pointer: a window at left 300 pressed at x 128 gives 420.
    const int screenX = x + Left() - kPopupOffset;
    const int screenY = y + Top() - kPopupOffset;
    if (within(SubCategoryPopupCanvas, SubCategoryPopupArrow, x, y)) {
        main.doSubCategoryPopup(false, screenX, screenY);
        // The rebuild is left to a one-shot timer, so it runs from SubCatSelectTimer_Action after
        // this handler has returned.
        SubCatSelectTimer.setMode(fw::Timer::Mode::Single);
    }
    if (within(ServiceTypePopupCanvas, ServiceTypePopupArrow, x, y)) {
        main.doServiceTypePopup(false, screenX, screenY);
        SubCatSelectTimer.setMode(fw::Timer::Mode::Single);
    }
    if (within(SortByPopupCanvas, SortByPopupArrow, x, y)) {
        main.sortServicesForPopup(screenX, screenY);
        // Unlike the two filters above, the new order is copied at once, without the timer.
        copyServiceListFromMain();
    }
    return true;
}

void FloaterWindow::copyServiceListFromMain() {
    MainWindow& main = MainWindow_ImplicitInstance();
    // Must be up for the whole loop. The loop yields after each row, so a user's change can arrive
    // while the list is half filled, and ServiceMenu_Change drops it on seeing this flag.
    isMainToFloaterCopyInProgress = true;
    ServiceMenu.DeleteAllRows();
    // The count is read again on each pass, because events handled in the yield may change the
    // main window's list; a count taken once could run past its end.
    for (int row = 0; row < main.ServiceMenu.ListCount(); ++row) {
        ServiceMenu.AddRow(main.ServiceMenu.List(row));
        fw::yieldToEventLoop();
    }
    isMainToFloaterCopyInProgress = false;
    ServiceMenu.setListIndex(0);
    Module1::resetAutoLockDeadline();
}

void FloaterWindow::SubCatSelectTimer_Action() {
    // The main window's list has to be rebuilt first, as the floater's rows are copied from it.
    MainWindow_ImplicitInstance().rebuildServiceMenu();
    copyServiceListFromMain();
}

// --- Switching back, locking, moves ---

bool FloaterWindow::ExpandButton_MouseDown(int x, int y) {
    return ExpandButton.setButtonDownPict(x, y);
}
void FloaterWindow::ExpandButton_MouseUp(int x, int y) {
    ExpandButton.setButtonUpPict(x, y);
}
void FloaterWindow::ExpandButton_Action() {
    // The main window is shown before the floater hides, so the program is not left without either
    // window in between.
    MainWindow_ImplicitInstance().Show();
    MainWindowState::mainWindowInUse = true;
    Hide();
    Module1::resetAutoLockDeadline();
    Module1::bringCXProcessToFront();
}

bool FloaterWindow::LockButton_MouseDown(int x, int y) {
    return LockButton.setButtonDownPict(x, y);
}
void FloaterWindow::LockButton_MouseUp(int x, int y) {
    LockButton.setButtonUpPict(x, y);
}
void FloaterWindow::LockButton_Action() {
    MainWindow& main = MainWindow_ImplicitInstance();
    // The order counts: the main window is secured and the unlocked mark taken down before the
    // password dialog is asked for, so the program already stands as locked when the dialog
    // appears.
    main.secureForLock();
    Login::isUnlocked = false;
    main.displayMasterPasswordDialog();
}

void FloaterWindow::Event_Moved() {
    // A single drag can raise many move events, so following and saving the position is left to a
    // one-shot timer.
    WindowMoveTimer.setMode(fw::Timer::Mode::Single);
}

void FloaterWindow::WindowMoveTimer_Action() {
    // The floater may have been hidden between the move and the timer, for example by the expand
    // button; then the main window keeps its own place.
    if (!Visible()) return;
    MainWindow& main = MainWindow_ImplicitInstance();
    main.setLeft(Left());
    main.setTop(Top());
    MasterRecoveryEntryDialog& clues = MasterRecoveryEntryDialog_ImplicitInstance();
    // Measured from the main window after its move, not from the floater, so the offset holds for
    // the place it really took. With the main window at 200, 150 this window goes to 240, 190.
    clues.setLeft(main.Left() + kRecoveryWindowOffset);
    clues.setTop(main.Top() + kRecoveryWindowOffset);
    CommonModule::saveWindowStates();
}

// --- Window events ---

void FloaterWindow::Event_Open() {
    setHeight(kOpenHeight);
    DropCanvas.AcceptTextDrop();
    // Moves the button from x -40 to the user-name button's place, one lower: from -40, 31 to 238,
    // 30. Which of the two is shown is not decided here.
    TextclipButton.setLeft(UsernameClipBButton.Left());
    TextclipButton.setTop(UsernameClipBButton.Top() + 1);
    const std::string sortTip =
        "Sort the displayed services. For example, this allows you to have recently used "
        "services shown at the top of the list.";
    SortByPopupArrow.setHelpTag(sortTip);
    SortByPopupCanvas.setHelpTag(sortTip);
    DropCanvas.setHelpTag(
        "To add a new service, drag a web address (URL) from a web browser onto this dropbox, or "
        "right-click it and select 'Paste URL or Textclip'.");
    LockButton.setHelpTag(
        "Hides the global floating window instantly to protect your data from view. You then "
        "need to re-enter your master password to continue.");
    CategoryPopupMenu.setHelpTag(
        "Show services in the selected category. Selecting 'All' shows all services. Hold down "
        "the 'Ctrl' key to keep the existing service type when changing categories.");
    ExpandButton.setHelpTag(
        "Minimizes and maximizes the main window. The minimum size takes up very little screen "
        "area and floats above all other windows.");
    WebButton.setHelpTag(Delivery::kFloaterWebButtonTooltip);
}

void FloaterWindow::Event_Close() {
    // Closing the floater ends the whole program. During a quit the flag is already up, and the
    // shutdown is not started again from here.
    if (!App::isQuitting) Shell::shutdownProgram();
}

void FloaterWindow::Event_Activate() {
    Module1::resetAutoLockDeadline();
    // An add from this drop box waiting for its page title is still at work.
    if (MainWindowState::pageTitleFetchWaiting) Login::isLoginPending = true;
}

void FloaterWindow::Event_MouseEnter() {
    if (fw::ui::windowsCanBeTranslucent()) setOpacity(1.0);
}

void FloaterWindow::Event_MouseExit() {
    // The preference counts in tenths: 3 gives an opacity of 0.7, and 0 leaves the window solid.
    // The fade lasts until the pointer comes back and Event_MouseEnter restores 1.0.
    if (fw::ui::windowsCanBeTranslucent()) setOpacity((10.0 - Store::windowTransparency) / 10.0);
}

void FloaterWindow::SubCategoryPopupArrow_MouseEnter() {
    SubCategoryPopupArrow.setHelpTag(
        "Select a service sub-category. Sub-categories allow you to organize and locate services "
        "more effectively.");
}
void FloaterWindow::SubCategoryPopupCanvas_MouseEnter() {
    SubCategoryPopupCanvas.setHelpTag(
        "Select a service sub-category. Sub-categories allow you to organize and locate services "
        "more effectively.");
}
void FloaterWindow::ServiceTypePopupArrow_MouseEnter() {
    ServiceTypePopupArrow.setHelpTag(
        "Show only one service type in the selected category. For example, choose 'Show "
        "Textclips' when constructing a standardized email.");
}
void FloaterWindow::ServiceTypePopupCanvas_MouseEnter() {
    ServiceTypePopupCanvas.setHelpTag(
        "Show only one service type in the selected category. For example, choose 'Show "
        "Textclips' when constructing a standardized email.");
}

// --- The logo ---

bool FloaterWindow::Canvas1_MouseDown(int /*x*/, int /*y*/) {
    Module1::openAddress(MakerAddresses::kHomePage);
    return false;
}

// As on the main window, whether or not the floater is in front.
void FloaterWindow::Canvas1_MouseEnter() {
    Canvas1.widget()->setCursor(Qt::PointingHandCursor);
}
void FloaterWindow::Canvas1_MouseExit() {
    Canvas1.widget()->setCursor(Qt::ArrowCursor);
}

// --- The drop box ---

void FloaterWindow::DropCanvas_DropObject(const fw::ui::DragItem& obj) {
    // Both marks are set ahead of the add, so that code running during it can tell that the text
    // came from the drop box and from the floater.
    Editing::isAddFromDropBox = true;
    Editing::isAddFromFloater = true;
    Module1::resetAutoLockDeadline();
    // The drag usually starts in another program, which may still be in front when the text is
    // dropped.
    Module1::bringCXProcessToFront();
    MainWindow_ImplicitInstance().doAddButtonAction(obj.Text(), true);
}

bool FloaterWindow::DropCanvas_MouseDown(int x, int y) {
    // Here the press counts from the drop box, so the box's own offset is added as well: window
    // left 300, box left 165 and x 10 give 467 after the 8 are taken off.
    const auto choice = MainWindowLook::contextMenus().choose(
        {{"Paste URL or Textclip", {}, false}}, Left() + DropCanvas.Left() + x - kPopupOffset,
        Top() + DropCanvas.Top() + y - kPopupOffset);
    // A dismissed menu stops here, and a clipboard without text stops just below. The marks for
    // the add are set only after these checks, so a press that adds nothing leaves them as they
    // were.
    if (!choice || choice->item != 0) return true;
    fw::Clipboard& clipboard = fw::clipboard();
    if (!clipboard.hasText()) return true;
    const std::string text = clipboard.text();
    if (text.empty()) return true;
    Editing::isAddFromDropBox = true;
    Editing::isAddFromFloater = true;
    Module1::resetAutoLockDeadline();
    Module1::bringCXProcessToFront();
    MainWindow_ImplicitInstance().doAddButtonAction(text, true);
    return true;
}

// --- Menus ---

bool FloaterWindow::_HelpUserManual_Action() {
    Module1::resetAutoLockDeadline();
    // Both keys are needed to get the monitor; with only one of them held the item still opens the
    // manual.
    if (fw::controlKey() && fw::shiftKey()) {
        App::monitorEnabled = true;
        Module1::showEmptiedMonitor();
    } else {
        Module1::openUserManual(App::userManualFile);
    }
    return false;
}

bool FloaterWindow::_FileQuit_Action() {
    // Event_Close tests this flag, so it has to be up before the floater closes as part of the
    // quit.
    App::isQuitting = true;
    return false;
}
