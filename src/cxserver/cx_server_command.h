// Sending one CX Server command: the job runner's CX Server runs and the CX
// Server windows call it.
#pragma once

#include <string>

namespace CXServer {

// The command codes of the CX Server protocol that the job runner sends.
constexpr int CXReadData = 5;
constexpr int CXWriteData = 6;

// Builds and posts the command to serverAddress (dotted IPv4, optionally ":"
// and a port); false, and nothing sent, when the address is not valid.
// quick selects the short time-out.
bool doCXSCommand(int commandCode, const std::string& serverAddress, bool quick);

}  // namespace CXServer
