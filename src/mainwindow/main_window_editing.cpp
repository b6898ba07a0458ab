// The main window's add, edit, remove and drop actions: they fill the
// add/edit window or ask before a removal, and show it modally.
#include <string>

#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "editing/page_title.h"
#include "editing/remove_confirm_dialog.h"
#include "editing/service_changes.h"
#include "framework/clipboard.h"
#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/interaction.h"
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "organiser/organize_services_dialog.h"
#include "store/category_popups.h"
#include "store/main_window_in_use.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/process_utils.h"

namespace {

// How far below and to the right of the main window's top left corner the editing and confirmation
// windows open.
constexpr int kEditorOffset = 20;

// Marks the page-title fetch's wait, whichever way the fetch ends.
struct WaitingForTitle {
    WaitingForTitle() { MainWindowState::pageTitleFetchWaiting = true; }
    // Sets the flag to false rather than back to an earlier value, so two of these must not be
    // alive at once: the inner one would end the outer one's wait.
    ~WaitingForTitle() { MainWindowState::pageTitleFetchWaiting = false; }
    // A copy would clear the flag when it was destroyed, while the fetch was still waiting.
    WaitingForTitle(const WaitingForTitle&) = delete;
    WaitingForTitle& operator=(const WaitingForTitle&) = delete;
};

// "9:07 PM, 1/5/14": the moment's short time and short date.
std::string lastModifiedText(const std::string& updateTime) {
    // The stored time is text holding a count of seconds.
    const fw::Date date = fw::Date::fromTotalSeconds(fw::val(updateTime));
    // Hours 0 and 12 both show as 12: 0:07 becomes "12:07 AM", 12:07 becomes "12:07 PM", and 21:07
    // becomes "9:07 PM".
    const int hour12 = date.hour() % 12 == 0 ? 12 : date.hour() % 12;
    const std::string time = std::to_string(hour12) + ":" + fw::formatZeros(date.minute(), 2) +
                             (date.hour() < 12 ? " AM" : " PM");
    // Month and day are not padded, but the year keeps two digits: 2014 gives "14" and 2005 gives
    // "05".
    const std::string day = std::to_string(date.month()) + "/" + std::to_string(date.day()) + "/" +
                            fw::formatZeros(date.year() % 100, 2);
    return "Last Modified: " + time + ", " + day;
}

// Selects the first row of the menu that equals label + ":"; without one the
// menu keeps its row.
void selectLabelRow(fw::ui::PopupMenu& menu, const std::string& label) {
    for (int row = 0; row < menu.ListCount(); ++row) {
        // Letter case is ignored, but the colon has to be there: the label "Login" finds the row
        // "login:" and not the row "Login".
        if (fw::equalsCI(menu.List(row), label + ":")) {
            menu.setListIndex(row);
            return;
        }
    }
}

void placeBesideMain(fw::ui::Window& window, const MainWindow& main) {
    window.setTop(main.Top() + kEditorOffset);
    window.setLeft(main.Left() + kEditorOffset);
}

// Runs a layout change without losing the subcategory texts the opener set:
// showing the boxes (the text-clip box unchecked, or the category's layout)
// refills their rows and selects the first.
template <class Change>
void keepingSubcategories(AddServiceDialog& w, Change change) {
    // Copies, taken before the change runs, because the change overwrites the boxes' own texts.
    const std::string first = w.CategoryMSBSubComboBox.Text();
    const std::string second = w.CategoryLSBSubComboBox.Text();
    change();
    w.CategoryMSBSubComboBox.setText(first);
    w.CategoryLSBSubComboBox.setText(second);
}

// Copies one service from the store's parallel arrays into the window. The index must be valid and
// the window already opened, since menu and category rows are found by searching the lists it
// holds at that moment.
void fillForEdit(AddServiceDialog& w, int index) {
    const size_t i = static_cast<size_t>(index);
    w.ServiceNameField.setText(Store::serviceNames[i]);
    const std::string& types = Store::serviceTypes[i];
    // One stored text holds both labels, divided by a slash and counted from 1: "Login/PIN"
    // selects "Login:" for the username and "PIN:" for the password.
    selectLabelRow(w.UsernameTypeMenu, fw::nthField(types, "/", 1));
    selectLabelRow(w.PasswordTypeMenu, fw::nthField(types, "/", 2));
    w.UsernameField.setText(Store::serviceUsernames[i]);
    w.PasswordField.setText(Store::servicePasswords[i]);
    // The store keeps a note's line breaks as tabs, so "a<tab>b" appears as two lines.
    w.NotesField.setText(fw::replaceAllExact(Store::serviceNotes[i], "\t", "\r"));
    for (int row = 0; row < w.ServiceCategoryComboBox.ListCount(); ++row) {
        if (fw::equalsCI(w.ServiceCategoryComboBox.List(row), Store::serviceCategories[i])) {
            // The same row number goes to both controls, so the combo box and the popup menu must
            // list the categories in the same order. If no row matches, both keep their selection.
            w.ServiceCategoryComboBox.setListIndex(row);
            w.ServiceCategoryPopupMenu.setListIndex(row);
            break;
        }
    }
    const std::string& sub = Store::serviceSubCategories[i];
    // Stored like the types, as two parts around a slash. A text without a slash fills the first
    // box and leaves the second empty.
    w.CategoryMSBSubComboBox.setText(fw::nthField(sub, "/", 1));
    w.CategoryLSBSubComboBox.setText(fw::nthField(sub, "/", 2));
    w.WebAddressField.setText(Store::serviceWebAddresses[i]);
    // Each change of the box runs its Action, which switches the layout.
    keepingSubcategories(w, [&] {
        // Always unchecked first, so that nothing is left from the service shown before. It is
        // checked again only when the username and password are the "none" markers, the address is
        // empty and the notes are not; a service with notes and an address therefore stays an
        // ordinary one.
        w.TextclipCheckBox.setValue(false);
        if (fw::equalsCI(Store::serviceUsernames[i], Editing::kNoUsername) &&
            fw::equalsCI(Store::servicePasswords[i], Editing::kNoPassword) &&
            Store::serviceWebAddresses[i].empty() && !Store::serviceNotes[i].empty())
            w.TextclipCheckBox.setValue(true);
    });
    w.LastModifiedText.setText(lastModifiedText(Store::serviceUpdateTimes[i]));
}

}  // namespace

void MainWindow::bindEditingHandlers() {
    CX_HANDLE(AddButton, MouseDown);
    CX_HANDLE(AddButton, MouseUp);
    CX_HANDLE(AddButton, MouseEnter);
    CX_HANDLE(AddButton, MouseExit);
    CX_HANDLE(AddButton, Action);
    CX_HANDLE(EditButton, MouseDown);
    CX_HANDLE(EditButton, MouseUp);
    CX_HANDLE(EditButton, MouseEnter);
    CX_HANDLE(EditButton, MouseExit);
    CX_HANDLE(EditButton, Action);
    CX_HANDLE(RemoveButton, MouseDown);
    CX_HANDLE(RemoveButton, MouseUp);
    CX_HANDLE(RemoveButton, MouseEnter);
    CX_HANDLE(RemoveButton, MouseExit);
    CX_HANDLE(RemoveButton, Action);
    CX_HANDLE(OrganizeServiceButton, MouseDown);
    CX_HANDLE(OrganizeServiceButton, MouseUp);
    CX_HANDLE(OrganizeServiceButton, Action);
    CX_MENU_HANDLER(FileOrganizeServices);
    CX_HANDLE(DropCanvas, DropObject);
    CX_HANDLE(DropCanvas, MouseDown);
    CX_HANDLE(DropCanvas, MouseEnter);
    CX_HANDLE(DropCanvas, MouseExit);
}

// --- Organise ---

bool MainWindow::OrganizeServiceButton_MouseDown(int x, int y) {
    return OrganizeServiceButton.setButtonDownPict(x, y);
}
void MainWindow::OrganizeServiceButton_MouseUp(int x, int y) {
    OrganizeServiceButton.setButtonUpPict(x, y);
}
void MainWindow::OrganizeServiceButton_Action() {
    OrganizeServicesDialog::openOrganiser();
}
bool MainWindow::_FileOrganizeServices_Action() {
    OrganizeServicesDialog::openOrganiser();
    return true;
}

// --- Edit ---

bool MainWindow::EditButton_MouseDown(int x, int y) {
    return EditButton.setButtonDownPict(x, y);
}
void MainWindow::EditButton_MouseUp(int x, int y) {
    EditButton.setButtonUpPict(x, y);
}
void MainWindow::EditButton_MouseEnter() {
    helpEnterText("Edit the service selected in the popup menu.", EditButton.Enabled());
}
void MainWindow::EditButton_MouseExit() {
    helpExitText();
}

void MainWindow::EditButton_Action() {
    // There is no pointer position here, so -1, -1 is passed; the button is redrawn before the
    // modal window takes over.
    EditButton.setButtonUpPict(-1, -1);
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    // Comes before the visibility test, so a Ctrl-click also unmasks the password in a window that
    // is already open.
    if (fw::controlKey()) w.unmaskPasswordForAWhile();
    if (w.Visible()) return;
    // Set only once no editor is showing, so a second click cannot change the index under an open
    // edit. Without a selection it is left negative.
    Editing::editServiceIndex = Module1::findSelectedServiceIndex();
    if (Editing::editServiceIndex < 0) {
        CommonModule::showMessage("Nothing to edit." + fw::CR + fw::CR +
                                  "A valid service name has not been selected.");
        return;
    }
    // Has to come before fillForEdit, which searches the window's lists and sets its fields.
    w.open();
    w.setTitle("Edit Service");
    w.SaveButton.setCaption("Update");
    w.ServiceIndex = Editing::editServiceIndex;
    fillForEdit(w, w.ServiceIndex);
    // Both flags go up before ShowModal, which holds this method until the window closes. The
    // first keeps auto-lock away, as during the title fetch.
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    // The layout depends on the category that fillForEdit chose, so it is set after the filling;
    // the wrapper carries the subcategory texts across it.
    keepingSubcategories(w, [&] { w.setControlVisibilityOnCategory(); });
    placeBesideMain(w, *this);
    w.ShowModal();
}

// --- Add ---

bool MainWindow::AddButton_MouseDown(int x, int y) {
    return AddButton.setButtonDownPict(x, y);
}
void MainWindow::AddButton_MouseUp(int x, int y) {
    AddButton.setButtonUpPict(x, y);
}
void MainWindow::AddButton_MouseEnter() {
    helpEnterText("Add a new service.", AddButton.Enabled());
}
void MainWindow::AddButton_MouseExit() {
    helpExitText();
}
void MainWindow::AddButton_Action() {
    doAddButtonAction("", false);
}

void MainWindow::DropCanvas_DropObject(const fw::ui::DragItem& obj) {
    Module1::resetAutoLockDeadline();
    Module1::bringCXProcessToFront();
    // The origin flags are set before the add window opens, because doAddButtonAction does not
    // return until that modal window has closed.
    Editing::isAddFromDropBox = true;
    Editing::isAddFromFloater = false;
    doAddButtonAction(obj.Text(), false);
}

bool MainWindow::DropCanvas_MouseDown(int x, int y) {
    // The menu's place is the sum of the window's, the canvas's and the click's positions, less 8:
    // a window at 100, a canvas at 30 and a click at 10 give a left edge of 132.
    const auto choice = MainWindowLook::contextMenus().choose(
        {{"Paste URL or Textclip", {}, false}}, Left() + DropCanvas.Left() + x - 8,
        Top() + DropCanvas.Top() + y - 8);
    // A menu closed without a choice gives no value, and nothing is added.
    if (choice && choice->item == 0) {
        fw::Clipboard& clipboard = fw::clipboard();
        if (clipboard.hasText()) {
            const std::string text = clipboard.text();
            // An empty text stops here; passed on, it would open a blank add form as the Add
            // button does.
            if (!text.empty()) {
                Module1::resetAutoLockDeadline();
                Module1::bringCXProcessToFront();
                Editing::isAddFromDropBox = true;
                Editing::isAddFromFloater = false;
                doAddButtonAction(text, false);
            }
        }
    }
    return true;
}

void MainWindow::DropCanvas_MouseEnter() {
    helpEnterText(
        "To add a new service, drag a web address (URL) from a web browser onto this dropbox, or "
        "right-click this dropbox and select 'Paste URL'.",
        DropCanvas.Enabled());
}
void MainWindow::DropCanvas_MouseExit() {
    helpExitText();
}

// The common end of the Add button, a drop and a paste. The text decides the form: a web address
// gives a bookmark named after its page title, other text gives a text clip with the text as its
// notes, and no text gives a blank service.
void MainWindow::doAddButtonAction(const std::string& text, bool fromFloater) {
    // Only the first four letters count, in either case. An address that starts with "www" is
    // therefore taken as a text clip.
    const bool isWebAddress = fw::equalsCI(fw::left(text, 4), "http");
    std::string title;
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    if (isWebAddress) {
        // The wheel turns in whichever window the user is looking at. Both wheels are hidden
        // afterwards, as the floater may have been shown or hidden while the fetch let events run.
        if (floater.Visible())
            floater.DropURLProgressWheel.setVisible(true);
        else
            DropURLProgressWheel.setVisible(true);
        // The fetch lets the event loop run: auto-lock must not lock meanwhile.
        Login::isLoginPending = true;
        {
            // The inner block ends the waiting mark as soon as the title is there, before the add
            // window is shown.
            const WaitingForTitle waiting;
            title = Editing::fetchPageTitle(text);
        }
        floater.DropURLProgressWheel.setVisible(false);
        DropURLProgressWheel.setVisible(false);
    }
    // Done after the fetch, so that the floater stays up to show its progress wheel until then.
    if (fromFloater) {
        Show();
        MainWindowState::mainWindowInUse = true;
        floater.Hide();
    }
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    if (w.TextclipCheckBox.Value() && (text.empty() || isWebAddress))
        w.TextclipCheckBox.setValue(false);
    AddButton.setButtonUpPict(-1, -1);
    if (fw::controlKey()) w.unmaskPasswordForAWhile();
    // Tested after the fetch because events ran during it: an add or edit window opened in the
    // meantime keeps its contents, and this request is dropped.
    if (w.Visible()) return;

    w.open();
    w.setTitle("Add Service");
    w.SaveButton.setCaption("Save");
    // The same window instance serves adding and editing, so whatever the last use left in its
    // fields has to be emptied.
    w.ServiceNameField.setText("");
    w.UsernameField.setText("");
    w.PasswordField.setText("");
    w.NotesField.setText("");
    w.LastModifiedText.setText("Last Modified: N/A");
    w.CategoryMSBSubComboBox.setText("");
    w.CategoryLSBSubComboBox.setText("");
    // Starts with the category chosen in the main window; if no row matches, the window's
    // selection stays. For a bookmark or a text clip the category is overwritten below.
    for (int row = 0; row < w.ServiceCategoryComboBox.ListCount(); ++row) {
        if (fw::equalsCI(w.ServiceCategoryComboBox.List(row), CategoryPopupMenu.Text())) {
            w.ServiceCategoryComboBox.setListIndex(row);
            w.ServiceCategoryPopupMenu.setListIndex(row);
            break;
        }
        fw::yieldToEventLoop();
    }
    w.WebAddressField.setText("");
    if (isWebAddress) {
        w.ServiceCategoryComboBox.setText("Bookmark");
        w.WebAddressField.setText(text);
        // Long page titles are cut: one of 80 characters keeps its first 60.
        w.ServiceNameField.setText(fw::left(title, 60));
        w.TextclipCheckBox.setValue(false);
    } else if (!text.empty()) {
        w.ServiceCategoryComboBox.setText("Textclip");
        w.NotesField.setText(text);
    } else {
        w.TextclipCheckBox.setValue(false);
    }
    // Needed again here, because without a web address no fetch has raised it yet.
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    // Called without keepingSubcategories: both subcategory texts were just emptied, so there is
    // nothing to preserve.
    w.setControlVisibilityOnCategory();
    placeBesideMain(w, *this);
    w.ShowModal();
}

// --- Remove ---

bool MainWindow::RemoveButton_MouseDown(int x, int y) {
    return RemoveButton.setButtonDownPict(x, y);
}
void MainWindow::RemoveButton_MouseUp(int x, int y) {
    RemoveButton.setButtonUpPict(x, y);
}
void MainWindow::RemoveButton_MouseEnter() {
    // The keys are read only as the pointer enters; pressing them later changes the help text at
    // the next entry.
    if (fw::controlKey() && fw::shiftKey())
        helpEnterText(
            "Flush all services cached in the hidden 'Deleted' category (this special caching is "
            "needed to ensure proper service deletion during multi-user sync).",
            RemoveButton.Enabled());
    else
        helpEnterText(
            "Remove the service selected in the popup menu (hold down 'Ctrl-Shift' for advanced "
            "help).",
            RemoveButton.Enabled());
}
void MainWindow::RemoveButton_MouseExit() {
    helpExitText();
}

void MainWindow::RemoveButton_Action() {
    // An open editor refers to its service by index, and a removal or purge could shift the
    // services under it.
    if (AddServiceDialog_ImplicitInstance().Visible()) return;
    // Handled before the selection test, so the flush also works when no service is selected. It
    // asks for no confirmation.
    if (fw::controlKey() && fw::shiftKey()) {
        Editing::purgeTombstones();
        // Written after the purge, so that the saved file no longer holds the flushed services;
        // the beep is the only sign that it is done.
        Editing::writeDataFile();
        fw::beep();
        return;
    }
    if (Module1::findSelectedServiceIndex() < 0) {
        CommonModule::showMessage("Nothing to remove." + fw::CR + fw::CR +
                                  "A valid service name has not been selected.");
        return;
    }
    // Nothing is removed here: this method only names the service and asks, and the removal is
    // left to the confirmation window.
    RemoveConfirmDialog& confirm = RemoveConfirmDialog_ImplicitInstance();
    confirm.MessageText.setText("Permanently remove the service named: " + ServiceMenu.Text() +
                                "?");
    placeBesideMain(confirm, *this);
    confirm.Show();
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    confirm.ShowModal();
}
