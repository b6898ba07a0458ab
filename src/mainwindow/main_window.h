// The main window: the service picker, the shown service, the delivery,
// editing, lock and expand buttons, the help line, and the timers of the
// housekeeping, the pastes and the web requests. Made hidden and never
// destroyed: closing it ends the program, so the instance lives for the run.
//
// The controls are public members in creation order (a later one lies above
// an earlier one). Picture buttons and the drop box show nothing until a
// button style gives them their pictures; the logo is set as it is made.
// Every timer is created off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "delivery/canvas_button.h"
#include "framework/folder_item.h"
#include "framework/http_socket.h"
#include "framework/text_dictionary.h"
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
    // The online service's and http:// distribution imports' socket; its
    // handlers come with the online synchronisation.
    fw::HTTPSocket ImportHTTPSocket{false};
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
    // The CX Server client's socket: TLS 1.2 or later with the server checked
    // (never TLS 1.0); its handlers come with the CX Server client.
    fw::HTTPSocket CXServerSocket{true};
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
    // Its first step: the data file written when the window places changed.
    void saveWindowStatesBeforeLogin();
    // The lock sequence of the lock button and the auto-lock.
    void lockProgram();
    // What every lock does before the login, the floater's too: masks the
    // passwords shown in clear, empties the clipboard of the program's copy
    // and cancels a waiting or running paste with its texts.
    void secureForLock();
    // Empties the clipboard while it still holds what the program put there.
    void clearClipboard();
    void LockButton_Action();
    bool LockButton_MouseDown(int x, int y);
    void LockButton_MouseUp(int x, int y);
    void MasterPasswordButton_Action();
    bool MasterPasswordButton_MouseDown(int x, int y);
    void MasterPasswordButton_MouseUp(int x, int y);
    void SecondTimer_Action();

    // --- main window and picker ---
    // Window events.
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_Moved() override;
    void Event_Close() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_EnableMenuItems() override;

    // True while the main window is the active window; the help line is
    // written only then.
    bool ForeMost = false;
    // The subcategory filter: "", a first level, or first "/" second.
    std::string BookmarkSubcategory;
    // The subcategory popup's recent choices, most recent first (at most six).
    std::vector<std::string> BookmarkPopupHistoryArray;
    int64_t SecondCount = 0;
    // One-second runs left without a visible program window before quitting.
    int InvisibleWindowsCount = 8;
    bool isClickOnCategoryPopupMenu = false;
    bool isClickOnServiceMenu = false;
    int ValidateAttemptCountdown = 1;

    // The picker.
    void rebuildServiceMenu();
    void copyPopupsToFloater();
    void ServiceMenu_Change();
    bool ServiceMenu_MouseDown();
    bool ServiceMenu_KeyDown(const std::string& key);
    void CategoryPopupMenu_Change();
    bool CategoryPopupMenu_MouseDown();
    void SearchEditField_TextChange();
    bool SearchEditField_MouseDown();
    void doSubCategoryPopup(bool fromMainWindow, int x, int y);
    void sortServicesForPopup(int x, int y);
    void doServiceTypePopup(bool fromMainWindow, int x, int y);
    void SubCatSelectTimer_Action();

    // The shown service and the password display.
    void changeServiceLabels();
    std::string setPasswordText(const std::string& text, bool masked);
    void displayPWTimerAction();
    void DisplayPasswordTimer_Action();
    bool UnmaskButton_MouseDown(int x, int y);
    void UnmaskButton_MouseUp(int x, int y);
    void UnmaskButton_Action();

    // The expand button: the floater window takes the main window's place.
    void doExpandButtonAction();
    bool ExpandButton_MouseDown(int x, int y);
    void ExpandButton_MouseUp(int x, int y);
    void ExpandButton_Action();

    // The help line.
    void helpEnterText(const std::string& text, bool enabled);
    void helpExitText();
    // Writes the line whether or not the window is in front, for what the
    // program tells of its own accord.
    void showHelpLine(const std::string& text, bool enabled = true);

    // Housekeeping.
    void QuarterMinuteTimer_Action();
    // Clears the distribution icon of both windows.
    void ImportExportIconTimer_Action();
    void WindowMoveTimer_Action();
    void QuickStartHelpTimer_Action();
    bool Canvas1_MouseDown(int x, int y);

    // Menu handlers.
    bool _FileQuit_Action();
    bool _AppleAbout_Action();
    bool _EditPreferences_Action();
    bool _FileImport_Action();
    bool _FileExport_Action();
    void showImportExportWindow(bool exportMode);
    bool _HelpUserManual_Action();
    bool _HelpNews_Action();
    bool _HelpWebsite_Action();
    bool _HelpEmail_Action();
    bool _HelpSubscribe_Action();
    bool _HelpOnlineTutorialVideos_Action();
    bool _HelpBasicSetupItem_Action();
    bool _SyncShowMonitorItem_Action();
    // Opens the auto-distribution window on the job table, the scheduler
    // stopped until the window closes.
    bool _SyncAutoDistribution_Action();
    // The online account window, shown modally; the scheduler keeps running.
    bool _SyncOnlineSync_Action();
    // Queues an online sync of the stored account, refused when incomplete.
    bool _SyncSynchronizeNow_Action();
    bool _SyncOpenDistributionLog_Action();
    bool _BackupBackupServiceData_Action();
    bool _BackupClearAutoBackupFiles_Action();
    bool _BackupRestoreServiceData_Action();
    // The CX Server menu's commands: the connection window shown non-modal;
    // the CX Server download queued when a registration set it up; the
    // activity monitor shown, its empty log begun with the system, the login
    // name and the number of services. Each answers that it handled the item.
    bool _CXServerSettingsItem_Action();
    bool _CXServerSyncNowItem_Action();
    bool _CXServerShowMonitor_Action();
    // --- end of main window and picker ---

    // --- delivery (clipboard, timed and paced paste, delivery buttons) ---
    // Copies of the selected service's fields; each records a use.
    void usernameClipBButtonAction();
    void passwordClipBButtonAction();
    void textclipClipBButtonAction();
    // Opens the web address (http and https only), or copies it with Control
    // or Shift held.
    void webButtonAction();
    // The text of the next timed paste is set up from the selected service.
    void setupUsernameTimedPasteAction();
    void setupPasswordTimedPasteAction();
    void setupTextclipTimedPasteAction();
    // Cuts the set-up text into the paced-paste queue and starts typing.
    void setupPacedArray();
    void PasteTimer_Action();
    void PacedPasteTimer_Action();
    bool UsernameClipBButton_MouseDown(int x, int y);
    void UsernameClipBButton_MouseUp(int x, int y);
    void UsernameClipBButton_Action();
    void UsernameClipBButton_MouseEnter();
    void UsernameClipBButton_MouseExit();
    bool PasswordClipBButton_MouseDown(int x, int y);
    void PasswordClipBButton_MouseUp(int x, int y);
    void PasswordClipBButton_Action();
    void PasswordClipBButton_MouseEnter();
    void PasswordClipBButton_MouseExit();
    bool TextclipButton_MouseDown(int x, int y);
    void TextclipButton_MouseUp(int x, int y);
    void TextclipButton_Action();
    void TextclipButton_MouseEnter();
    void TextclipButton_MouseExit();
    bool WebButton_MouseDown(int x, int y);
    void WebButton_MouseUp(int x, int y);
    void WebButton_Action();
    void WebButton_MouseEnter();
    void WebButton_MouseExit();
    // --- end of delivery ---

    // --- entry editing (add, edit, remove, drop) ---
    // Opens the add/edit window for a new service from text: a web address
    // (its page title proposed as the name), a text clip, or nothing.
    void doAddButtonAction(const std::string& text, bool fromFloater);
    // A text or link dropped on the drop box.
    void DropCanvas_DropObject(const fw::ui::DragItem& obj);
    bool DropCanvas_MouseDown(int x, int y);
    void DropCanvas_MouseEnter();
    void DropCanvas_MouseExit();
    bool AddButton_MouseDown(int x, int y);
    void AddButton_MouseUp(int x, int y);
    void AddButton_MouseEnter();
    void AddButton_MouseExit();
    void AddButton_Action();
    bool EditButton_MouseDown(int x, int y);
    void EditButton_MouseUp(int x, int y);
    void EditButton_MouseEnter();
    void EditButton_MouseExit();
    void EditButton_Action();
    bool RemoveButton_MouseDown(int x, int y);
    void RemoveButton_MouseUp(int x, int y);
    void RemoveButton_MouseEnter();
    void RemoveButton_MouseExit();
    void RemoveButton_Action();
    bool OrganizeServiceButton_MouseDown(int x, int y);
    void OrganizeServiceButton_MouseUp(int x, int y);
    // Both open the service organiser modally.
    void OrganizeServiceButton_Action();
    bool _FileOrganizeServices_Action();
    // --- end of entry editing ---

    // --- portable store and the merge with a desktop account ---
    // The second name/value store, in the master store's key layout (keys
    // case-blind): one other data file's records at a time. Empty until the
    // first load; every load replaces it.
    fw::TextDictionary PortablePrefName;
    // Replaces the store by text's records and, when password opens its
    // vault, the vault's. found: a vault block is there; count: -1 plus the
    // lines whose key holds "xServiceName"; vaultOpened: the password opened
    // it (read only by the login). text is taken, not copied: a caller done
    // with it moves it in.
    void loadPortableNameValuePairs(std::string text, const std::string& password, bool& found,
                                    int32_t& count, bool& vaultOpened);
    // loadPortableNameValuePairs of the text of a data-file layer (scheme A,
    // as decryptPreferences(data, base64) reads it); false, with nothing
    // loaded, when the layer gives no text. A large layer's vault is read
    // while the layer is still being deciphered.
    bool loadPortableDataLayer(std::string data, bool base64, const std::string& password,
                               bool& found, int32_t& count, bool& vaultOpened);
    // The value under key; absent: the empty text, prefKeyMissing set.
    std::string getPortablePrefValue(const std::string& key);
    // Merges prefDict with the store loaded last and shows the summary when
    // anything changed; true only when the merge ran to its end.
    bool syncMasterAndPortableServices();
    void setPortablePrefValue(const std::string& key, const std::string& value);
    void appendPortablePrefValue(const std::string& key, const std::string& value);
    void appendMasterPrefValue(const std::string& key, const std::string& value);
    void setMasterPrefValue(const std::string& key, const std::string& value);
    // No flow calls these two: prefDict becomes a copy of the store, which
    // is emptied; the service store is written into the store.
    void copyPortableToMasterPrefs();
    void replacePortableWithMasterServiceInfo();
    // The change summary of a merge: the six counts and the change lines.
    void showNewAndUpdatedServices(int32_t portableAdded, int32_t portableUpdated,
                                   int32_t portableDeleted, int32_t desktopAdded,
                                   int32_t desktopUpdated, int32_t desktopDeleted);
    // --- end of portable store ---

    // --- distribution-file import and the import socket's replies ---
    // Checks, decrypts under DistributionPassword and merges a distribution
    // file: read from file when it is set, else text. importer names the
    // source in the log and monitor lines and keys its creation times.
    // Answers a result word ("Success", "ErrorFileFormat" ...); a failure
    // shows "MainWindow.autoImportFolderItem" and answers the empty text.
    // damaged, when given, is set when the file was told damaged or
    // incomplete rather than under a wrong password (its result word is the
    // wrong password's).
    std::string autoImportFolderItem(const fw::FolderItem& file, const std::string& text,
                                     const std::string& importer, bool* damaged = nullptr);
    // The number the CX Server client logs for a result word.
    int autoImportErrorCode(const std::string& word);
    // The ends of a request on ImportHTTPSocket: its reply, its failure and
    // its time-out. A web-address importer's reply is imported here; the
    // online-sync jobs' replies go to the online synchronisation.
    void ImportHTTPSocket_Connected();
    void ImportHTTPSocket_PageReceived(const std::string& url, int httpStatus,
                                       const fw::HttpHeaders& headers, const std::string& content);
    void ImportHTTPSocket_Error(int code);
    void ImportTimeoutTimer_Action();
    // A status-200 body of the running import job, imported under
    // CurrentJobName, and once more under masterPasswordLast after a
    // password mismatch; answers the last result word.
    std::string importReceivedText(const std::string& reply, bool* damaged = nullptr);
    // --- end of distribution-file import ---

private:
    void bindImportSocketHandlers();
    void bindLockHandlers();
    void bindPickerHandlers();
    void bindHelpHandlers();
    void bindMenuHandlers();
    void bindDeliveryHandlers();
    void bindEditingHandlers();
};

CX_IMPLICIT_INSTANCE(MainWindow)
