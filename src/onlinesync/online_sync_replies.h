// The online-sync jobs' part of the import socket's events: the main window's
// handlers have stopped the time-out and cleared RequestPending, and hand a
// request of the two online-sync pseudo-jobs over here. The replies step the
// sync on from its download to its upload, or end it; every end gives the
// online account window its controls back with a status line, removes a
// queued run's head and drops this sync's queued upload, so that a failing
// service never holds the queue.
#pragma once

#include <string>

namespace OnlineSync {

// "XXXOnlineSyncDownloadXXX" or "XXXOnlineSyncUploadXXX", letter case aside.
bool isOnlineSyncJob(const std::string& jobName);

// A web-address importer's status-200 body that is one of the service's
// reply words ("PWFileNotExists" among them) is answered as the sync jobs'
// are, with its monitor line and the online account window's status line,
// and is not imported. True when the body was such a word.
bool answeredWithReplyWord(const std::string& reply);

// The request of an online-sync job went out.
void importSocketConnected();
// Its reply, whatever its status.
void importSocketPageReceived(int httpStatus, const std::string& content);
// After the main window's handler has logged a failed request and removed a
// queued run's head. The status line names the cause as the web importer's
// log does: no connection, a reply cut short or malformed, a reply past its
// cap, or a time-out.
void importSocketError(int code);
// After the main window's handler has ended a request that got no reply; a
// sync's request says so in the status line.
void importSocketTimedOut();

// Stop: every queued step of the sync leaves the queue unsent. With none of
// its requests under way the sync ends here ("User stopped") and the answer
// is true; else that request's end ends it.
bool stopSync();

// Ends the sync in the online account window: status (when not empty) in
// its status line, Stop's guard ended, the controls given back. A pressed
// Stop stays until Sync Now.
void endSync(const std::string& status);

}  // namespace OnlineSync
