// The main window's timers of the housekeeping: the one-second timer (the
// quarter-minute restart, the CX Server poll, the news clock, the automatic
// backup, the auto-lock and the quit countdown), the quarter-minute edge
// detection, the window-move follow-up and the quick-start help.
#include "util/shell_services.h"
#include "util/shell_state.h"
#include "mainwindow/splash_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/distribution_state.h"
#include "distribution/scheduler.h"
#include "framework/clock.h"
#include "framework/date.h"
#include "login/auto_lock.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "misc/quick_start_dialog.h"
#include "store/backups.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"

namespace {

constexpr int64_t kBackupEveryRuns = 7200;
constexpr int kInvisibleRunsBeforeQuit = 8;
constexpr int kQuarterSeconds = 15;
constexpr int kMoveOffset = 40;
constexpr int kQuickStartOffset = 20;

// Whether one of the windows that keep the program alive is visible. Only
// windows that exist count: asking makes none.
bool programWindowVisible(const MainWindow& main) {
    if (main.Visible()) return true;
    for (fw::ui::Window* window : fw::ui::allWindows()) {
        if (!window->Visible()) continue;
        if (dynamic_cast<FloaterWindow*>(window) || dynamic_cast<MasterPasswordDialog*>(window) ||
            dynamic_cast<MasterRecoveryEntryDialog*>(window) ||
            dynamic_cast<MasterRecoveryUserDialog*>(window) || dynamic_cast<SplashDialog*>(window))
            return true;
        // The import/export and data-import windows count too, once built.
        const std::string& name = window->className();
        if (name == "ImportExportDialog" || name == "ImportCXDataDialog") return true;
    }
    return false;
}

}  // namespace

void MainWindow::SecondTimer_Action() {
    ++SecondCount;
    if (Distribution::SecondsToQuarterReset > 0) {
        --Distribution::SecondsToQuarterReset;
        if (Distribution::SecondsToQuarterReset == 0)
            QuarterMinuteTimer.setMode(fw::Timer::Mode::Multiple);
    }
    CXServerSocket.Poll();
    if (Login::secondsSinceNewsFetch > 0) ++Login::secondsSinceNewsFetch;
    if (SecondCount % kBackupEveryRuns == 0) CommonModule::autoBackupPreferences();

    // Returns only once the login window has closed.
    if (Login::autoLockIsDue()) lockProgram();

    if (App::isStoreLoaded && !programWindowVisible(*this)) {
        if (--InvisibleWindowsCount == 0) Shell::quitProgram();
    } else {
        InvisibleWindowsCount = kInvisibleRunsBeforeQuit;
    }
}

void MainWindow::QuarterMinuteTimer_Action() {
    const int64_t remainder = fw::Date().second() % kQuarterSeconds;
    if (remainder == 0 && MainWindowState::lastQuarterRemainder != 0)
        Distribution::quarterMinuteTimerAction();
    MainWindowState::lastQuarterRemainder = remainder;
}

void MainWindow::WindowMoveTimer_Action() {
    if (!Visible()) return;
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.setLeft(Left());
    floater.setTop(Top());
    MasterRecoveryEntryDialog& editor = MasterRecoveryEntryDialog_ImplicitInstance();
    editor.setLeft(Left() + kMoveOffset);
    editor.setTop(Top() + kMoveOffset);
    CommonModule::saveWindowStates();
}

void MainWindow::QuickStartHelpTimer_Action() {
    QuickStartDialog& quickStart = QuickStartDialog_ImplicitInstance();
    quickStart.setLeft(Store::mainWindowHori + kQuickStartOffset);
    quickStart.setTop(Store::mainWindowVert + kQuickStartOffset);
    quickStart.Show();
    _HelpBasicSetupItem_Action();
}
