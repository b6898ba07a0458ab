// Puts the shell's program-wide state back as at process start, for tests
// that run several starts of the program in one process.
#include "mainwindow/menu_bar.h"
#include "app/quit_timer.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "framework/folder_item.h"
#include "login/auto_lock_timer.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window_state.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "styles/button_styles.h"

namespace App {

// Start values are assigned one by one, so a new program-wide variable that must not outlive a run
// needs its own line here.
void resetShellForTests() {
    // Clears shutdownDone; otherwise the next run's shutdownProgram would return at once and never
    // end the event loop.
    resetShutdownForTests();
    isQuitting = false;
    isOtherInstanceRunning = false;
    isCustomQuitImmediately = false;
    startupMayProceed = false;
    // Left set, either flag would make Event_Open run a document event at its end.
    NewDocumentEventPending = false;
    OpenDocumentEventPending = false;
    ItemStore = fw::FolderItem();
    DocumentLaunchedCX = false;
    isStoreLoaded = false;
    startupComplete = false;
    copyPrefsAutoSync = false;
    copyPrefsUsername.clear();
    copyPrefsPassword.clear();
    // Start-up points this at an implicit instance, so clearing it destroys no window.
    generalMessageWindow = nullptr;
    quitTimer.reset();
    Login::autoLockTimer.reset();
    CXMutex.reset();
    token.reset();
    // Shutdown closes both logs but leaves these pointers set.
    distributionLogStream.reset();
    dataLogStream.reset();
    fw::setTemporaryNotes(fw::FolderItem());
    // Event_Open removes CXServerMenu from the menu bar, so the next start needs a new one.
    destroyMenuBar();
    buttonSetsFolder = fw::FolderItem();
    Styles::buttonStyleNames.clear();
    Styles::buttonStyleDicts.clear();
    Styles::skipButtonStyleChange = false;

    Store::categoryList.clear();
    Store::prefDict = fw::TextDictionary();
    Store::accountPrefsFile = fw::FolderItem();
    Store::coreVaultBlock.clear();
    Store::binarySettings.clear();
    Store::isVaultLoaded = false;
    Store::dataVersion.clear();
    Store::windowStatesChanged = false;
    Store::dataFileRestored = false;
    Store::importExportPrefsLoaded = false;
    Login::masterPassword.clear();
    Login::masterPasswordLast.clear();
    Login::isUnlocked = false;
    Login::isLoginPending = false;
    Login::DialogOpen = false;
    Login::importMergeRunning = false;
    MainWindowState::mainWindowCloseDone = false;
}

}  // namespace App
