/*
 * Sends one command to a CX Server through the main window's socket. sendCommand checks the
 * address, sets the socket up if needed, gathers and encodes the fields, sets the timers, records
 * the command in shared variables and posts it. The two public senders differ in the window flag
 * alone. There is one set of these variables, so a new command overwrites what was noted about the
 * one before.
 */
#include "cxserver/cx_server_command.h"

#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/cx_server_replies.h"
#include "cxserver/cx_server_request.h"
#include "cxserver/cx_server_state.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_state.h"
#include "distribution/import_request.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"

namespace CXServer {

namespace {

constexpr int kQuickTimeoutMs = 2000;
constexpr int kTimeoutMs = 120000;

bool isCXServerRun(const std::string& jobName) {
    return fw::startsWithCI(jobName, "XXXCXServerSync");
}

bool sendCommand(int code, const std::string& address, bool quick, bool fromWindow) {
    // A refused address returns before the timers, the pending flag or the command's records are
    // touched.
    if (!isValidAddress(address)) return false;
    MainWindow& main = MainWindow_ImplicitInstance();
    // A bound PageReceived serves as the mark that the socket is already set up, so the headers
    // and handlers are not installed again for later commands.
    if (!main.CXServerSocket.PageReceived.isBound()) setupCXServerSocket();

    const RequestFields fields = requestFields(code, address);
    // The check looks at the last field, so requestFields has to keep the data in last place for
    // CXWriteData.
    if (code == CXWriteData && (fields.empty() || fields.back().second.empty())) {
        // An empty CXData would replace the server's copy of the user's data
        // with nothing.
        Module1::logAutoImportError("CXServer",
                                    "No data to upload: nothing was sent to the CX Server");
        return false;
    }

    const std::string text = dictionaryToTaggedText(fields);
    // A command without fields is still posted, with an empty Data value; the cipher is not run
    // for it.
    const std::string request = text.empty() ? "" : encryptCXSCommand(text);

    Distribution::RequestPending = true;
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
    // quick allows 2 seconds, otherwise the command has 2 minutes. ImportTimeoutTimer keeps the
    // period it already has.
    main.CXServerTimeoutTimer.setPeriod(quick ? kQuickTimeoutMs : kTimeoutMs);
    main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Single);
    // The records are written before Post, so the code that handles the reply or the time-out
    // finds this command's word, URL and origin.
    cxsLastCommandWord = commandWord(code);
    CXServerMonitorDialog_ImplicitInstance().WriteMessage("-------------- doCXSCommand( " +
                                                          cxsLastCommandWord + " ) --------------");
    cxsLastURL = requestURL(address);
    cxsCommandInFlight = true;
    cxsCommandFromWindow = fromWindow;
    // Filled for a scheduled CX Server run with its type and name joined by a space. In other
    // cases it is cleared, so that an entry left by an earlier command is not taken for this
    // one's.
    cxsRunQueueEntry = !fromWindow && Distribution::CurrentJobScheduled &&
                               isCXServerRun(Distribution::CurrentJobName)
                           ? Distribution::CurrentJobType + " " + Distribution::CurrentJobName
                           : "";
    main.CXServerSocket.setFormData({{"Data", request}});
    main.CXServerSocket.Post(cxsLastURL);
    return true;
}

}  // namespace

bool doCXSCommand(int commandCode, const std::string& serverAddress, bool quick) {
    return sendCommand(commandCode, serverAddress, quick, false);
}

bool doWindowCXSCommand(int commandCode, const std::string& serverAddress, bool quick) {
    return sendCommand(commandCode, serverAddress, quick, true);
}

void setupCXServerSocket() {
    MainWindow& main = MainWindow_ImplicitInstance();
    fw::HTTPSocket& socket = main.CXServerSocket;
    // No Accept-Encoding of our own: Qt asks for and decodes compressed
    // replies itself, and stops decoding them once a caller sets the header.
    socket.setRequestHeader("Connection", "keep-alive");
    socket.setRequestHeader("Accept",
                            "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    socket.setRequestHeader("User-Agent", "Custodex client 8.2.5");
    socket.setRequestHeader("Accept-Language", "en-us");
    // A reply carries at most the user's data, as a distribution file does.
    socket.setMaxBodyBytes(Distribution::kMaxImportBodyBytes);
    // The handlers are bound last, when the headers and the size limit are already in place.
    bindReplyHandlers(main);
}

void showCXServerUnreachable() {
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    window.setStatusLabel("CX Server is unreachable...");
    window.ConnectProgressWheel.setVisible(false);
    window.RegisterProgressWheel.setVisible(false);
}

}  // namespace CXServer
