// Sending one CX Server command: the job runner's CX Server runs and the CX
// Server windows call it.
#pragma once

#include <string>

#include "cxserver/cx_server_codes.h"

namespace CXServer {

// Builds and posts the command to serverAddress (dotted IPv4, optionally ":"
// and a port); false, and nothing sent, when the address is not valid.
// quick selects the short time-out. A CXWriteData without data to carry
// (the data set cannot be written) is not posted either: false, and a line
// in the distribution log. The first command sets the socket up.
bool doCXSCommand(int commandCode, const std::string& serverAddress, bool quick);

// The same for the connection window's commands, which a time-out never
// sends again and which own no queued run.
bool doWindowCXSCommand(int commandCode, const std::string& serverAddress, bool quick);

// The CX Server socket's settings and its handlers, on the main window's
// socket; doCXSCommand runs it before the socket's first command.
void setupCXServerSocket();

// The connection window's status "CX Server is unreachable..." and both of
// its wheels hidden; the window is made, hidden, when it does not exist.
void showCXServerUnreachable();

}  // namespace CXServer
