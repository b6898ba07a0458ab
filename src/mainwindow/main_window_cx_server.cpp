// The main window's CX Server menu commands. The start-up takes that menu off
// the menu bar, so only a menu bar that still holds it reaches them.
#include "util/shell_state.h"
#include "cxserver/cx_server_dialog.h"
#include "distribution/scheduler.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "platform/system_identity.h"
#include "store/store_state.h"
#include "util/logs.h"

bool MainWindow::_CXServerSettingsItem_Action() {
    CXServerDialog_ImplicitInstance().Show();
    return true;
}

bool MainWindow::_CXServerSyncNowItem_Action() {
    Distribution::queueCXServerSyncDownload();
    return true;
}

bool MainWindow::_CXServerShowMonitor_Action() {
    // A log already begun is left as it is.
    if (Module1::showMonitor()) {
        Module1::writeMonitorLine("Detected OS: " + App::osName);
        Module1::writeMonitorLine("Login name: " + platform::loginName());
        Module1::writeMonitorLine("Number of services: " + fw::formatCount(static_cast<double>(
                                                               Store::serviceNames.size())));
    }
    return true;
}
