// The main window: the service picker, the shown service, the delivery,
// editing, lock and expand buttons, the help line, and the timers of the
// housekeeping, the pastes and the web requests. Made hidden and never
// destroyed: closing it ends the program, so the instance lives for the run.
//
// The controls are public members in creation order (a later one lies above
// an earlier one). Picture buttons show nothing until a button style gives
// them their pictures; the logo and the drop box's target come with the
// picture items too. Every timer is created off.
#pragma once

#include "delivery/canvas_button.h"
#include "framework/folder_item.h"
#include "framework/timer.h"
#include "framework/ui/canvas.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/progress.h"
#include "framework/ui/text_area.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"

class MainWindow : public fw::ui::Window {
public:
    MainWindow();

    fw::ui::TextArea NotesField{*this};
    fw::ui::PopupMenu ServiceMenu{*this};
    fw::ui::Label UsernameTitleText{*this, "Username:"};
    fw::ui::Label PasswordTitleText{*this, "Password:"};
    fw::ui::Label HelpText{*this};
    fw::ui::Label UsernameText{*this};
    fw::ui::Label PasswordText{*this};
    fw::ui::PopupMenu CategoryPopupMenu{*this};
    fw::ui::Canvas Canvas1{*this};
    fw::Timer QuickStartHelpTimer{1000};
    fw::Timer DisplayPasswordTimer{15000};
    CanvasButtonClass ExpandButton{*this};
    CanvasButtonClass LockButton{*this};
    CanvasButtonClass UsernameClipBButton{*this};
    CanvasButtonClass AddButton{*this};
    CanvasButtonClass RemoveButton{*this};
    CanvasButtonClass EditButton{*this};
    CanvasButtonClass MasterPasswordButton{*this};
    CanvasButtonClass WebButton{*this};
    CanvasButtonClass PasswordClipBButton{*this};
    CanvasButtonClass UnmaskButton{*this};
    fw::Timer WindowMoveTimer{200};
    // The delay of a timed paste; its period is set for each paste.
    fw::Timer PasteTimer{2000};
    // Polls twice a second; the scheduler acts once per clock quarter minute.
    fw::Timer QuarterMinuteTimer{500};
    // ImportHTTPSocket (HTTP client socket, no address, port 0, no proxy)
    // goes here once the framework has its HTTP sockets.
    fw::Timer ImportTimeoutTimer{120000};
    fw::ui::Canvas ImportExportCanvas{*this};
    fw::Timer ImportExportIconTimer{5000};
    fw::ui::TextField SearchEditField{*this};
    // One element of a paced paste every 400 ms.
    fw::Timer PacedPasteTimer{400};
    // The popup arrows are canvases drawing an arrow: the window layer has no
    // popup arrow control yet.
    fw::ui::Canvas SubCategoryPopupArrow{*this};
    // Made left of the window's edge; opening the window moves it onto the
    // user-name button's place.
    CanvasButtonClass TextclipButton{*this};
    fw::Timer SubCatSelectTimer{100};
    fw::ui::Canvas SortByPopupArrow{*this};
    CanvasButtonClass OrganizeServiceButton{*this};
    // The three state canvases get their state pictures at run time.
    fw::ui::Canvas SubCategoryPopupCanvas{*this};
    fw::ui::Canvas SortByPopupCanvas{*this};
    fw::Timer SecondTimer{1000};
    fw::ui::ProgressWheel DropURLProgressWheel{*this};
    fw::ui::Canvas ServiceTypePopupArrow{*this};
    fw::ui::Canvas ServiceTypePopupCanvas{*this};
    fw::Timer CXServerTimeoutTimer{120000};
    fw::ui::Label VersionText{*this, "v8.2.0"};
    fw::ui::Canvas DropCanvas{*this};
    // CXServerSocket (HTTPS client socket, TLS, no certificate password) goes
    // here once the framework has its HTTP sockets.
    // Created off: only the CX Server reply handler arms it, single, after a
    // reply without an HTTP status; repeating from creation would resend a
    // request nobody made.
    fw::Timer CXServerResendTimer{1000};

    // --- Locking and the login ---
    // The preferences folder of the desktop installation, which holds the
    // account data files; set by the start-up.
    fw::FolderItem PrefFolderFolderItem;
    // When set, the next displayMasterPasswordDialog unlocks without asking.
    bool BypassMasterPasswordEntry = false;

    // The login and lock path: hides the program's windows, asks for the
    // master password (or sets up the first one) and afterwards brings the
    // window in use back, or makes the program quit.
    void displayMasterPasswordDialog();
    // The lock sequence of the lock button and the auto-lock.
    void lockProgram();
    // Empties the clipboard while it still holds what the program put there.
    void clearClipboard();
    void LockButton_Action();
    bool LockButton_MouseDown(int x, int y);
    void LockButton_MouseUp(int x, int y);
    void MasterPasswordButton_Action();
    bool MasterPasswordButton_MouseDown(int x, int y);
    void MasterPasswordButton_MouseUp(int x, int y);
    void SecondTimer_Action();

private:
    void bindLockHandlers();
};

CX_IMPLICIT_INSTANCE(MainWindow)
