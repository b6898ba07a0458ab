// Stand-in until the online synchronisation is built.
#include "onlinesync/online_sync_replies.h"

#include "distribution/distribution_state.h"
#include "framework/text.h"

namespace OnlineSync {

bool isOnlineSyncJob(const std::string& jobName) {
    return fw::equalsCI(jobName, "XXXOnlineSyncDownloadXXX") ||
           fw::equalsCI(jobName, "XXXOnlineSyncUploadXXX");
}

void importSocketConnected() {}

void importSocketPageReceived(int, const std::string&) {
    using namespace Distribution;
    if (CurrentJobScheduled) removeQueueHead();
    CurrentJobScheduled = false;
    CurrentJobName.clear();
}

void importSocketError(int) {}

void importSocketTimedOut() {}

}  // namespace OnlineSync
