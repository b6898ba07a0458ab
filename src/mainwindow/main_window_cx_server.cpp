// The main window's CX Server menu commands. The start-up takes that menu off
// the menu bar, so only a menu bar that still holds it reaches them.
#include "app/monitor_dialog.h"
#include "app/shell_state.h"
#include "cxserver/cx_server_dialog.h"
#include "distribution/scheduler.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "platform/system_identity.h"
#include "store/store_state.h"

bool MainWindow::_CXServerSettingsItem_Action() {
    CXServerDialog_ImplicitInstance().Show();
    return true;
}

bool MainWindow::_CXServerSyncNowItem_Action() {
    Distribution::queueCXServerSyncDownload();
    return true;
}

bool MainWindow::_CXServerShowMonitor_Action() {
    MonitorDialog& monitor = MonitorDialog_ImplicitInstance();
    monitor.Show();
    // A log already begun is left as it is.
    if (monitor.MsgField.Text().empty()) {
        monitor.WriteMessage(true, "Detected OS: " + App::osName);
        monitor.WriteMessage(true, "Login name: " + platform::loginName());
        monitor.WriteMessage(true, "Number of services: " + fw::formatHash(static_cast<double>(
                                                                Store::serviceNames.size())));
    }
    return true;
}
