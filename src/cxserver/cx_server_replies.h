// The main window's CX Server socket and timer handlers: the replies to the
// commands, socket errors, the command's time-out with its resend, and the
// resend of a request that got a page without an HTTP status.
#pragma once

#include <string>

#include "framework/http_socket.h"

class MainWindow;

namespace CXServer {

// Binds the handlers below to the main window's CX Server socket and its CX
// timers, and the shared import time-out to importTimeoutTimerAction.
void bindReplyHandlers(MainWindow& main);

void CXServerSocket_Connected();
void CXServerSocket_HeadersReceived(const fw::HttpHeaders& headers, int httpStatus);
void CXServerSocket_PageReceived(const std::string& url, int httpStatus,
                                 const fw::HttpHeaders& headers, const std::string& content);
void CXServerSocket_Error(int code);

// The command's own time-out: closes the socket and stops resends after
// empty replies; sends a queued run's command once more when the scheduler
// allowed it. Answers whether it sent the command again.
bool CXServerTimeoutTimer_Action();
// Posts the last request again to the last address.
void CXServerResendTimer_Action();
// The shared request time-out. While a CX Server command is in flight it
// ends that command (after the command's own time-out had its say): the CX
// socket closed, the request no longer pending, and the queue head removed
// only when it is the timed-out run's. Otherwise the engine's time-out runs.
void importTimeoutTimerAction();

// "Export XXXCXServerSyncUploadXXX", the upload a good download queues.
inline constexpr const char* kUploadRun = "Export XXXCXServerSyncUploadXXX";

}  // namespace CXServer
