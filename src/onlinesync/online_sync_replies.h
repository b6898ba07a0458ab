// The online-sync jobs' part of the import socket's events: the main window's
// handlers have stopped the time-out and cleared RequestPending, and hand a
// request of the two online-sync pseudo-jobs over here.
//
// Stand-in until the online synchronisation is built: a reply only ends the
// run (a queued run's head goes, CurrentJobName is emptied); the sync
// service's reply words, the download's follow-up upload and the online-sync
// window's status lines come with it.
#pragma once

#include <string>

namespace OnlineSync {

// "XXXOnlineSyncDownloadXXX" or "XXXOnlineSyncUploadXXX", letter case aside.
bool isOnlineSyncJob(const std::string& jobName);

// The request of an online-sync job went out.
void importSocketConnected();
// Its reply, whatever its status.
void importSocketPageReceived(int httpStatus, const std::string& content);
// After the main window's handler has logged a failed request of any job and
// removed a queued run's head.
void importSocketError(int code);
// After the main window's handler has ended a request that got no reply.
void importSocketTimedOut();

}  // namespace OnlineSync
