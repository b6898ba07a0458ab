// The CX Server client's own program-wide state. The stored identity, the
// user's details and the server address live in the store (Store::CXServer*,
// the fields of "CXServer.txt").
#pragma once

#include <string>

namespace CXServer {

// The command word and the https address of the last command sent; never
// cleared.
extern std::string cxsLastCommandWord;
extern std::string cxsLastURL;
// The identity the first CXServerValidate reply reported; a CXUserLogin
// request takes it over as the stored identity.
extern std::string cxsReplyOrganisation;
extern std::string cxsReplyIPAddress;
extern std::string cxsReplyComputerName;
extern std::string cxsReplySignature;
extern std::string cxsReplyNextSyncPeriod;
// Set by Connect; the next "ValidateSuccess" reply clears it and is taken as
// the first contact.
extern bool cxsFirstContact;
// Set by an "UpdatedRego" reply on a machine without a data file: the next
// read reply with data becomes that data file. Cleared by the restore.
extern bool cxsRestoreMode;

// --- What the sender records about the command in flight ---
// A command is posted and neither its reply, a socket error nor its final
// time-out has ended it.
extern bool cxsCommandInFlight;
// The connection window sent it: never sent again after a time-out.
extern bool cxsCommandFromWindow;
// The queue entry ("Import <job>" or "Export <job>") of the queued run the
// command belongs to; empty for a command outside a queued run. Only this
// entry is ever removed from the queue's head for the command.
extern std::string cxsRunQueueEntry;

// Removes the queue's head when it is cxsRunQueueEntry, and forgets the
// entry: a window command, or a run that ended already, leaves another run's
// head alone.
void removeRunQueueHead();

}  // namespace CXServer
