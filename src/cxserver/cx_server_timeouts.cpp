// The CX Server command's own time-out, its resend after a page without an
// HTTP status, and the shared request time-out while a command is in flight.
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/cx_server_replies.h"
#include "cxserver/cx_server_state.h"
#include "distribution/distribution_state.h"
#include "mainwindow/main_window.h"
#include "store/store_state.h"

namespace CXServer {

namespace {

void cxMonitor(const std::string& text) {
    CXServerMonitorDialog_ImplicitInstance().WriteMessage(text);
}

}  // namespace

bool CXServerTimeoutTimer_Action() {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.CXServerSocket.Close();
    // The resend after an empty reply belongs to the command that timed out.
    main.CXServerResendTimer.setMode(fw::Timer::Mode::Off);
    // The window's commands go to the address typed in it; a resend would
    // send them to the stored one.
    if (cxsCommandFromWindow) return false;
    // The scheduler arms the flag before each queued run: one resend each.
    const bool resendAllowed = Distribution::CXServerResendAllowed;
    Distribution::CXServerResendAllowed = false;
    if (!resendAllowed) return false;
    const int code = resendableCode(cxsLastCommandWord);
    if (code < 0) return false;
    const std::string word = cxsLastCommandWord;
    const bool sent = doCXSCommand(code, Store::CXServerIPAddress, false);
    cxMonitor("CXServerTimeoutTimer (" + word + ") - Timeout occurred on CXServerSocket " +
              std::string(22, '+'));
    return sent;
}

void CXServerResendTimer_Action() {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.CXServerSocket.Close();
    main.CXServerSocket.Post(cxsLastURL);
}

void importTimeoutTimerAction() {
    MainWindow& main = MainWindow_ImplicitInstance();
    // A web request in flight started after the CX command was dropped (an
    // account change ends requests without their handlers): it is the
    // engine's.
    if (!cxsCommandInFlight || main.ImportHTTPSocket.isBusy()) {
        main.ImportTimeoutTimer_Action();
        return;
    }
    // Both time-outs may run out together: the command's own decides first
    // whether the command goes out again, which keeps the run alive.
    if (main.CXServerTimeoutTimer.enabled()) {
        main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Off);
        if (CXServerTimeoutTimer_Action()) return;
    }
    main.CXServerSocket.Close();
    main.CXServerResendTimer.setMode(fw::Timer::Mode::Off);
    main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Off);
    cxsCommandInFlight = false;
    Distribution::RequestPending = false;
    removeRunQueueHead();
    cxMonitor("ImportTimeoutTimer - Timeout occurred on HTTP import");
}

}  // namespace CXServer
