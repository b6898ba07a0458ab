#include "cxserver/cx_server_state.h"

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

}  // namespace CXServer
