/*
 * Defines the state that the sending, reply and time-out code share, and takes the current run's
 * entry off the import and export queue.
 */
#include "cxserver/cx_server_state.h"

#include "distribution/distribution_state.h"
#include "framework/text.h"

namespace CXServer {

std::string cxsLastCommandWord;
std::string cxsLastURL;
std::string cxsReplyOrganisation;
std::string cxsReplyIPAddress;
std::string cxsReplyComputerName;
std::string cxsReplySignature;
std::string cxsReplyNextSyncPeriod;
bool cxsFirstContact = false;
bool cxsRestoreMode = false;
bool cxsCommandInFlight = false;
bool cxsCommandFromWindow = false;
std::string cxsRunQueueEntry;

void removeRunQueueHead() {
    std::vector<std::string>& queue = Distribution::ImportExportQueue;
    if (!cxsRunQueueEntry.empty() && !queue.empty() &&
        fw::equalsCI(queue.front(), cxsRunQueueEntry))
        queue.erase(queue.begin());
    // Forgotten even when nothing was erased: a second call then finds an empty entry and cannot
    // take the next run's head.
    cxsRunQueueEntry.clear();
}

}  // namespace CXServer
